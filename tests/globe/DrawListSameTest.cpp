// The draw list is the scene's alone: the app's first screen over the packed globe, its icons and labels
// gives the same list frame by frame whether the GL renderer or the null renderer consumes it (with the
// same fonts measuring the texts). Skipped where no offscreen GL context can be made.
#include "app/globe/EarthConsole.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/gl/EglOffscreen.h"
#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/TestApp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts";

std::string Print(const Matrix4x4& m) {
    std::string s;
    for (float v : m.m) s += fmt::format("{:.4f} ", v);
    return s;
}

// The list in words, without the addresses that differ from one run to the next.
std::string Describe(const DrawList& list) {
    std::string s;
    for (const CameraDraw& c : list.cameras)
        s += fmt::format("camera {} {} {} {}\n", Print(c.worldToCamera), c.fieldOfView, c.cullingMask,
                         c.picture != nullptr);
    for (const MeshDraw& m : list.meshes)
        s += fmt::format("mesh {} {} {} {}\n", m.mesh->vertices.size(), m.material ? m.material->renderQueue : -1,
                         m.layer, Print(m.world));
    for (const WorldText& t : list.texts) s += fmt::format("text {} {} {}\n", t.text, t.layer, Print(t.world));
    for (const UiQuad& q : list.ui.quads)
        s += fmt::format("quad {:.2f},{:.2f} {:.2f},{:.2f} {:.3f} {}\n", q.corners[0].x, q.corners[0].y,
                         q.corners[2].x, q.corners[2].y, q.color.a, q.texture && *q.texture);
    for (const UiText& t : list.ui.texts)
        s += fmt::format("label {} {} {:.2f}x{:.2f} {}\n", t.text, t.fontSize, t.width, t.height, Print(t.localToScreen));
    return s;
}

// Passes each frame's list on to the renderer under test and writes it down.
class Recorder : public Renderer {
public:
    explicit Recorder(Renderer& r) : inner(r) {}
    void Render(const DrawList& list) override {
        frames.push_back(Describe(list));
        inner.Render(list);
        mostTriangles = std::max(mostTriangles, inner.Stats().triangles);
    }
    std::shared_ptr<Texture> CaptureFrame() override { return inner.CaptureFrame(); }
    const RenderStats& Stats() const override { return inner.Stats(); }
    std::vector<std::string> frames;
    // A still frame is not drawn again, so the last frame's figures may be nought.
    int mostTriangles = 0;

private:
    Renderer& inner;
};

std::vector<std::string> Frames(Renderer& consumer, int* mostTriangles = nullptr) {
    globe::test::TestApp app;
    EarthConsole::Init();
    EarthConsole::TrySetRoot(true);
    EarthConsole::TrySetGlobeMesh(true);
    EarthConsole::TrySetGlobeSort("Terrain");
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -3});
    Recorder recorder(consumer);
    app.Backend().renderer = &recorder;
    app.Step(5);
    app.Backend().renderer = nullptr;
    if (mostTriangles) *mostTriangles = recorder.mostTriangles;
    return recorder.frames;
}

TEST(DrawListSameTest, TheGlAndTheNullRendererGetTheSameListsOfTheSameScene) {
    auto offscreen = gl::EglOffscreen::Create();
    if (!offscreen) GTEST_SKIP() << "no offscreen GL context here";
    std::vector<std::string> drawn;
    {
        gl::GlRenderer gl;
        gl.SetFrameSize(1920, 1080);
        if (!gl.Start(kFonts)) GTEST_SKIP() << "the renderer does not start on this GL";
        int triangles = 0;
        drawn = Frames(gl, &triangles);
        EXPECT_GT(triangles, 0);
        gl.Stop();
    }
    gl::FontSet fonts;
    ASSERT_TRUE(fonts.Load(kFonts));
    TextMetrics::Install(&fonts);
    NullRenderer null;
    const std::vector<std::string> recorded = Frames(null);
    TextMetrics::Install(nullptr);

    ASSERT_EQ(drawn.size(), 5u);
    ASSERT_EQ(recorded.size(), drawn.size());
    EXPECT_NE(drawn.back().find("mesh"), std::string::npos);
    EXPECT_NE(drawn.back().find("label"), std::string::npos);
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(recorded[i], drawn[i]) << "frame " << i;
}

}  // namespace
}  // namespace globe::app::test
