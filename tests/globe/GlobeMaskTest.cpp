// The globe's mask over the printed globe: it draws nothing of its own, so the camera picture shows
// through, yet it hides the icons on the far side of the globe. Drawn with the real renderer on an
// offscreen GL context; skipped where none can be made.
#include "app/globe/EarthConsole.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/EglOffscreen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/FrameDrawList.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace globe::app::test {
namespace {

// Depth only wins over transparent, and its queue of 1900 comes before the 2000 of opaque
// materials, so the mask's depth is in place when the icons are drawn. A queue given in the JSON
// replaces the default, and a value that is not a boolean, such as "yes", counts as false.
TEST(GlobeMaskMaterial, ReadsDepthOnlyAheadOfTheOpaqueQueueAndNeverTransparent) {
    struct Case {
        const char* json;
        bool depthOnly, transparent;
        int queue;
    };
    for (const Case& c : {Case{R"({"depthOnly": true})", true, false, 1900},
                          Case{R"({"depthOnly": true, "transparent": true})", true, false, 1900},
                          Case{R"({"depthOnly": true, "renderQueue": 1500})", true, false, 1500},
                          Case{R"({"depthOnly": "yes"})", false, false, 2000},
                          Case{R"({"transparent": true})", false, true, 3000}}) {
        SCOPED_TRACE(c.json);
        auto m = Material::FromJson(c.json, "Probe");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->depthOnly, c.depthOnly);
        EXPECT_EQ(m->transparent, c.transparent);
        EXPECT_EQ(m->renderQueue, c.queue);
    }
}

// Guards the packed content rather than the code: a pack whose mask had an ordinary material would
// paint over the camera picture.
TEST(GlobeMaskMaterial, ThePackedGlobeMaskIsDepthOnly) {
    globe::test::TestApp app({.boot = false});
    EarthConsole::Init();
    ASSERT_NE(EarthConsole::sole.Get(), nullptr);
    GameObject* mask = EarthConsole::sole->GlobeMask.Get();
    ASSERT_NE(mask, nullptr);
    auto* renderer = mask->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->material, nullptr);
    EXPECT_TRUE(renderer->material->depthOnly);
}

// Draws small scenes with the real renderer and reads single pixels back. The GL context has to
// exist before the renderer starts and outlive it, which fixes the order in SetUp and TearDown.
class GlobeMaskRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen = gl::EglOffscreen::Create();
        if (!offscreen) GTEST_SKIP() << "no offscreen GL context here";
        renderer = std::make_unique<gl::GlRenderer>();
        size = app.Backend().ScreenSize();
        // The frame has the app's screen size, so a point projected by the camera can be used
        // directly as a pixel of the captured frame.
        renderer->SetFrameSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!renderer->Start(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts"))
            GTEST_SKIP() << "the renderer does not start on this GL";
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Color::blue;  // stands for the camera picture
        // The eye looks along +z from z = -3, so a smaller z is nearer to it.
        eye->transform()->SetPosition({0, 0, -3});
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there may be no renderer yet.
        if (renderer) renderer->Stop();
        renderer.reset();
        offscreen.reset();
    }

    GameObject* Add(const char* name, PrimitiveType primitive, Vector3 position, float scale,
                    std::shared_ptr<Material> material) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<MeshFilter>()->primitive = primitive;
        o->AddComponent<MeshRenderer>()->material = std::move(material);
        o->transform()->SetPosition(position);
        o->transform()->SetLocalScale({scale, scale, scale});
        return o;
    }
    static std::shared_ptr<Material> Plain(Color color) {
        auto m = std::make_shared<Material>();
        m->color = color;
        return m;
    }
    // Draws a fresh frame and returns the pixel where the world point projects, whether or not the
    // point itself is visible. That is how a hidden icon is noticed: the pixel shows whatever lies
    // there instead. The step comes first so that objects just added are part of the frame.
    Color32 PixelOver(const Vector3& world) {
        app.Step();
        FillDrawList(static_cast<int>(size.x), static_cast<int>(size.y), drawList);
        renderer->Render(drawList);
        auto frame = renderer->CaptureFrame();
        Vector3 p = camera->WorldToScreenPoint(world);
        return frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared first, so the app is built before SetUp asks it for the screen size and destroyed
    // after the other members.
    globe::test::TestApp app{{.boot = false}};
    std::unique_ptr<gl::EglOffscreen> offscreen;
    std::unique_ptr<gl::GlRenderer> renderer;
    DrawList drawList;
    Camera* camera = nullptr;
    Vector2 size;
};

TEST_F(GlobeMaskRenderTest, TheMaskHidesTheFarIconsAndShowsThePictureAndTheNearIcons) {
    // The line of sight to far passes about 0.17 from the globe's centre and is blocked by the
    // mask; the one to beside passes at about 0.67 and clears it, though that icon is just as
    // deep. Near lies in front of the globe's surface.
    const Vector3 far{0, 0.2f, 0.505f}, near{0, -0.2f, -0.47f}, beside{0.8f, 0, 0.505f};
    Add("FarIcon", PrimitiveType::Quad, far, 0.1f, Plain(Color::red));
    Add("NearIcon", PrimitiveType::Quad, near, 0.1f, Plain(Color::green));
    Add("BesideIcon", PrimitiveType::Quad, beside, 0.1f, Plain(Color::red));
    struct Case {
        const char* what;
        bool mask;
        // The colours expected at the three icons and on the globe's face.
        Color32 far, near, beside, centre;
    };
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    GameObject* mask = nullptr;
    // The case without the mask must come first, because the mask stays in the scene once added.
    // It also proves that the far icon is drawn at all, so that blue in the second case can only
    // come from the mask.
    for (const Case& c : {Case{"without the mask", false, red, green, red, blue},
                          Case{"with the mask", true, blue, green, red, blue}}) {
        SCOPED_TRACE(c.what);
        if (c.mask && !mask) {
            auto m = Material::FromJson(R"({"depthOnly": true})", "GlobeMask");
            mask = Add("GlobeMask", PrimitiveType::Sphere, Vector3::zero, 0.998f, m);
        }
        // Alpha is left out: only the visible colour matters here.
        auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
        Color32 got = PixelOver(far);
        EXPECT_TRUE(same(got, c.far)) << "far " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        got = PixelOver(near);
        EXPECT_TRUE(same(got, c.near)) << "near " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        got = PixelOver(beside);
        EXPECT_TRUE(same(got, c.beside)) << "beside " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        got = PixelOver({0.25f, 0.1f, 0});  // the globe's face itself: the picture, not a white sphere
        EXPECT_TRUE(same(got, c.centre)) << "face " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

}  // namespace
}  // namespace globe::app::test
