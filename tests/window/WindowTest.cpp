// The real program's drawing under an X display: a template scene with Chinese and English text, a
// picture and a textured, lit sphere, drawn in a window by the SDL backend on Mesa's software renderer,
// captured and checked pixel by pixel. Skipped only when no display can be made (no Xvfb).
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/window/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace globe {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 1280, kH = 720;
constexpr Color32 kBackground{20, 20, 30, 255};

void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void WritePicture(const fs::path& file, const Texture& t) {
    fs::create_directories(file.parent_path());
    auto png = t.EncodeToPNG();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

// A pack with one scene: camera, sphere (scaled by `globeScale`), and a canvas of 1280 × 720 reference
// units (one per pixel).
fs::path MakePack(const std::string& globeScale = "[1.5, 1.5, 1.5]", const std::string& globeMaterial = "Materials/Globe") {
    fs::path root = fs::temp_directory_path() / ("globe-window-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path res = root / "resources";
    // The app draws text only with its pack's own fonts.
    fs::create_directories(res);
    fs::copy(fs::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts", res / "Fonts", fs::copy_options::recursive);
    Texture picture(64, 32);  // left half red, right half blue
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, x < 32 ? Color32{230, 20, 20} : Color32{20, 20, 230});
    WritePicture(res / "Textures/Picture.png", picture);
    Texture stripes(64, 64);  // light stripes, so the sphere is visibly textured
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            stripes.SetPixel(x, y, (x / 8) % 2 ? Color32{240, 240, 240} : Color32{160, 220, 160});
    WritePicture(res / "Textures/Stripes.png", stripes);
    Write(res / "Materials/Globe.mat", R"({"shader": "Diffuse", "mainTexture": "Textures/Stripes"})");
    Write(res / "Materials/Plain.mat", R"({"shader": "Diffuse", "color": "#C8C8C8"})");
    Write(res / "Scenes.json", R"({"scenes": ["SceneDraw"]})");
    Write(res / "Scenes/SceneDraw.json", std::string(R"({
  "name": "SceneDraw",
  "children": [
    { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -3] },
      "components": [ { "type": "Camera", "backgroundColor": "#14141E", "fieldOfView": 60 } ] },
    { "name": "Globe", "transform": { "position": [0.9, 0, 0], "scale": )") + globeScale + R"( },
      "components": [ { "type": "MeshFilter", "primitive": "Sphere" },
                      { "type": "MeshRenderer", "material": ")" + globeMaterial + R"(" } ] },
    { "name": "Canvas", "layer": "UI", "rect": {},
      "components": [ { "type": "Canvas", "ReferenceResolution": [1280, 720], "MatchMode": "MatchWidthOrHeight", "MatchWidthOrHeight": 0 } ],
      "children": [
        { "name": "Chinese", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [40, 560], "sizeDelta": [400, 80] },
          "components": [ { "type": "Text", "text": "地球仪", "fontSize": 60, "color": "#FFFFFF" } ] },
        { "name": "English", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [40, 460], "sizeDelta": [400, 80] },
          "components": [ { "type": "Text", "text": "Hello <color=#FFFF00>globe</color>", "fontSize": 50,
                            "color": "#FFFFFF" } ] },
        { "name": "Picture", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [40, 100], "sizeDelta": [320, 160] },
          "components": [ { "type": "RawImage", "texture": "Textures/Picture" } ] }
      ] }
  ]
})");
    return root;
}

int CountDiffering(const Texture& t, int x0, int y0, int x1, int y1, Color32 from) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color32 c = t.GetPixel(x, y);
            n += std::abs(c.r - from.r) + std::abs(c.g - from.g) + std::abs(c.b - from.b) > 60;
        }
    return n;
}

float Brightness(const Texture& t, int cx, int cy, int r) {
    float sum = 0;
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            Color32 c = t.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0f;
            ++n;
        }
    return sum / static_cast<float>(n);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<testing::XvfbDisplay>(kW, kH);
        if (!display->Ok()) GTEST_SKIP() << "no X display can be made: " << display->Why();
        pack = MakePack();
    }
    void TearDown() override {
        if (!pack.empty()) fs::remove_all(pack);
    }
    // The engine on the pack in a window of kW x kH, three frames drawn; null (with a failure) when
    // the window or its drawing did not come up.
    std::unique_ptr<Runtime> StartDrawing() {
        SdlBackendOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        auto backend = std::make_unique<SdlBackend>(o);
        SdlBackend* sdl = backend.get();
        EngineOptions options;
        options.contentDir = pack;
        options.dataDir = pack / "data";
        options.fixedDeltaTime = 1.0f / 30;
        auto runtime = std::make_unique<Runtime>(options, std::move(backend));
        if (!runtime->Boot()) return nullptr;
        EXPECT_TRUE(sdl->Windowed()) << "the window did not open on " << display->Display();
        if (!sdl->Windowed() || !sdl->Drawing()) {
            ADD_FAILURE() << "nothing draws on " << display->Display();
            return nullptr;
        }
        for (int i = 0; i < 3; ++i) runtime->GetEngine().Frame(1.0f / 30);
        return runtime;
    }

    std::unique_ptr<testing::XvfbDisplay> display;
    fs::path pack;
};

TEST_F(WindowTest, DrawsTextPictureAndLitMeshIntoAWindow) {
    auto engine = StartDrawing();
    ASSERT_TRUE(engine);

    auto frame = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), kW);
    ASSERT_EQ(frame->Height(), kH);
    if (const char* keep = std::getenv("GLOBE_KEEP_CAPTURE")) ScreenCapture::CaptureScreenshot(keep);
    // Photos take the same frame through the backend.
    Texture photo;
    ASSERT_TRUE(engine->GetBackend().CaptureScreen(photo));
    ASSERT_EQ(photo.Width(), kW);
    EXPECT_TRUE(std::ranges::equal(photo.Pixels(), frame->Pixels()));

    // The camera's clear colour away from everything.
    Color32 corner = frame->GetPixel(kW - 5, 5);
    EXPECT_NEAR(corner.r, kBackground.r, 3);
    EXPECT_NEAR(corner.b, kBackground.b, 3);

    // Both texts' boxes hold glyphs: many light pixels, yet far from filled.
    int chinese = CountDiffering(*frame, 40, 560, 440, 640, kBackground);
    int english = CountDiffering(*frame, 40, 460, 440, 540, kBackground);
    EXPECT_GT(chinese, 800);
    EXPECT_LT(chinese, 400 * 80 / 2);
    EXPECT_GT(english, 800);
    EXPECT_LT(english, 400 * 80 / 2);
    // The rich-text colour run: yellow pixels in the English line.
    int yellow = 0;
    for (int y = 460; y < 540; ++y)
        for (int x = 40; x < 440; ++x) {
            Color32 c = frame->GetPixel(x, y);
            yellow += c.r > 200 && c.g > 200 && c.b < 80;
        }
    EXPECT_GT(yellow, 100);
    // The real fonts measure the labels: a CJK character advances one em.
    EXPECT_NEAR(TextMetrics::Current().LineWidth("地球", 10, false), 20, 2.5);

    // The picture: red on its left half, blue on its right, nothing outside.
    Color32 left = frame->GetPixel(40 + 80, 100 + 80), right = frame->GetPixel(40 + 240, 100 + 80);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    Color32 outside = frame->GetPixel(40 + 340, 100 + 80);
    EXPECT_NEAR(outside.r, kBackground.r, 3);

    // The sphere: in the right half, lit from the camera's upper left, so its upper-left part is brighter
    // than its lower-right part, and both differ from the background.
    int cx = kW / 2 + static_cast<int>(0.9f / (2 * 3 * 0.57735f) * kH), cy = kH / 2;
    float upperLeft = Brightness(*frame, cx - 90, cy + 90, 6),
          lowerRight = Brightness(*frame, cx + 90, cy - 90, 6);
    float centre = Brightness(*frame, cx, cy, 6);
    EXPECT_GT(centre, 100);
    EXPECT_GT(upperLeft, lowerRight + 25);
    EXPECT_GT(lowerRight, 25);
    // Textured: the stripes make neighbouring columns differ in green against red.
    int greenish = 0, whitish = 0;
    for (int x = cx - 150; x < cx + 150; ++x) {
        Color32 c = frame->GetPixel(x, cy);
        if (c.g > c.r + 25)
            ++greenish;
        else if (std::abs(c.g - c.r) < 15)
            ++whitish;
    }
    EXPECT_GT(greenish, 10);
    EXPECT_GT(whitish, 10);

    const RenderStats& stats = Renderer::Current()->Stats();
    EXPECT_LE(stats.drawCalls, 4);  // the sphere, then all of the UI in one batch

    // Mipmaps are built once for what a mesh samples: a picture the UI shows changing every frame, as the
    // camera picture does, builds none.
    auto picture = Resources::Load<Texture>("Textures/Picture");
    ASSERT_TRUE(picture);
    for (int i = 0; i < 3; ++i) {
        picture->SetPixel(i, 0, Color32{0, 255, 0, 255});
        engine->GetEngine().Frame(1.0f / 30);
        EXPECT_EQ(Renderer::Current()->Stats().mipmapBuilds, 0) << "frame " << i;
    }
}

// A still screen is not drawn again, and each kind of change (a moved object, a new text, a changed
// picture, a hidden object) is drawn in the frame it happens, as it shows on the screen.
TEST_F(WindowTest, AStillFrameIsNotDrawnAgainAndEveryChangeIs) {
    auto engine = StartDrawing();
    ASSERT_TRUE(engine);
    const auto step = [&] {
        engine->GetEngine().Frame(1.0f / 30);
        return !Renderer::Current()->Stats().unchanged;
    };
    EXPECT_FALSE(step());
    EXPECT_EQ(Renderer::Current()->Stats().drawCalls, 0);

    GameObject* globe = GameObject::Find("Globe");
    GameObject* english = GameObject::Find("Canvas/English");
    auto picture = Resources::Load<Texture>("Textures/Picture");
    ASSERT_TRUE(globe && english && picture);
    const int cx = kW / 2 + static_cast<int>(0.9f / (2 * 3 * 0.57735f) * kH), cy = kH / 2;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool(const Texture&)> shows;
    } cases[] = {
        {"moved", [&] { globe->transform()->SetLocalPosition({-5, 0, 0}); },
         [&](const Texture& f) { return Brightness(f, cx, cy, 4) < 40; }},
        {"new text", [&] { english->GetComponent<Text>()->SetText("Hello globe"); },
         [&](const Texture& f) {  // the yellow run is gone, the words are still there
             int yellow = 0;
             for (int y = 460; y < 540; ++y)
                 for (int x = 40; x < 440; ++x) {
                     const Color32 p = f.GetPixel(x, y);
                     yellow += p.r > 200 && p.g > 200 && p.b < 80;
                 }
             return yellow == 0 && CountDiffering(f, 40, 460, 440, 540, kBackground) > 800;
         }},
        {"changed picture",
         [&] {
             for (int y = 0; y < 32; ++y)
                 for (int x = 0; x < 64; ++x) picture->SetPixel(x, y, Color32{20, 230, 20});
         },
         [&](const Texture& f) { return f.GetPixel(40 + 80, 100 + 80).g > 200; }},
        {"hidden", [&] { GameObject::Find("Canvas/Picture")->SetActive(false); },
         [&](const Texture& f) { return CountDiffering(f, 40, 100, 360, 260, kBackground) == 0; }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(step()) << c.what;
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(c.shows(*frame)) << c.what;
        EXPECT_FALSE(step()) << c.what << ", the frame after";
    }
}

// A frame whose scene is replaced at its end is not drawn: the screen keeps the last frame until the
// new scene draws (a returning user's first scene is replaced by the entry screen in its first frame).
TEST_F(WindowTest, AFrameWhoseSceneIsReplacedAtItsEndIsNotDrawn) {
    auto runtime = StartDrawing();
    ASSERT_TRUE(runtime);
    Engine& engine = runtime->GetEngine();
    auto* sdl = dynamic_cast<SdlBackend*>(&engine.Host());
    ASSERT_TRUE(sdl);
    const int cx = kW / 2 + static_cast<int>(0.9f / (2 * 3 * 0.57735f) * kH), cy = kH / 2;
    auto before = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(before);
    ASSERT_GT(Brightness(*before, cx, cy, 4), 100) << "the globe is drawn at first";

    GameObject::Find("Globe")->transform()->SetLocalPosition({-5, 0, 0});
    engine.Scenes().LoadScene("SceneDraw");
    engine.Frame(1.0f / 30);
    EXPECT_FALSE(sdl->LastFrameSeen());
    auto during = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(during);
    EXPECT_GT(Brightness(*during, cx, cy, 4), 100) << "the moved globe of the replaced scene was drawn";

    GameObject::Find("Canvas/Picture")->SetActive(false);
    engine.Frame(1.0f / 30);
    EXPECT_TRUE(sdl->LastFrameSeen());
    auto after = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(after);
    EXPECT_GT(Brightness(*after, cx, cy, 4), 100) << "the new scene's globe";
    EXPECT_EQ(CountDiffering(*after, 40, 100, 360, 260, kBackground), 0) << "the new scene's frame was not drawn";
}

// A texture that is not readable (a panorama) gives its pixels up once drawn and is still drawn from the
// GPU's copy, after the sphere moves too.
TEST_F(WindowTest, ATextureThatIsNotReadableGivesItsPixelsUpAndStillDraws) {
    auto stripes = std::make_shared<Texture>();
    {
        std::ifstream in(pack / "resources/Textures/Stripes.png", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(stripes->LoadImage(bytes));
    }
    stripes->SetReadable(false);
    auto engine = StartDrawing();
    ASSERT_TRUE(engine);
    GameObject* globe = GameObject::Find("Globe");
    ASSERT_TRUE(globe);
    globe->GetComponent<MeshRenderer>()->OwnMaterial().mainTexture = stripes;
    for (float x : {0.9f, 0.95f}) {
        globe->transform()->SetLocalPosition({x, 0, 0});
        engine->GetEngine().Frame(1.0f / 30);
        EXPECT_TRUE(stripes->Pixels().empty());
        EXPECT_EQ(stripes->Width(), 64);
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(frame);
        const int cx = kW / 2 + static_cast<int>(x / (2 * 3 * 0.57735f) * kH), cy = kH / 2;
        int greenish = 0;
        for (int px = cx - 150; px < cx + 150; ++px) {
            const Color32 c = frame->GetPixel(px, cy);
            greenish += c.g > c.r + 25;
        }
        EXPECT_GT(greenish, 10) << "at " << x;
    }
}

TEST_F(WindowTest, ASquashedSphereIsShadedAsTheFlatLensItHasBecome) {
    // A sphere squashed to a thin lens facing the camera: its face is nearly flat, so it is lit nearly
    // evenly; normals that were squashed with the mesh would shade it like a whole ball.
    fs::remove_all(pack);
    pack = MakePack("[1.5, 1.5, 0.1]", "Materials/Plain");
    auto engine = StartDrawing();
    ASSERT_TRUE(engine);
    auto frame = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(frame);
    int cx = kW / 2 + static_cast<int>(0.9f / (2 * 3 * 0.57735f) * kH), cy = kH / 2;
    float upperLeft = Brightness(*frame, cx - 90, cy + 90, 6), lowerRight = Brightness(*frame, cx + 90, cy - 90, 6);
    float centre = Brightness(*frame, cx, cy, 6);
    // Lit nearly head-on everywhere (squashed normals would leave the lower right near the ambient 60).
    EXPECT_GT(centre, 150);
    EXPECT_GT(lowerRight, 150);
    EXPECT_LT(std::abs(upperLeft - lowerRight), 30) << upperLeft << " vs " << lowerRight;
}

TEST_F(WindowTest, OpensAndClosesTheWindowTwice) {
    for (int i = 0; i < 2; ++i) {
        SdlBackendOptions o;
        o.width = 320;
        o.height = 200;
        o.audio = false;
        EngineOptions options;
        options.contentDir = pack;
        options.dataDir = pack / "data";
        options.fixedDeltaTime = 1.0f / 30;
        Runtime runtime(options, std::make_unique<SdlBackend>(o));
        ASSERT_TRUE(runtime.Boot());
        runtime.GetEngine().Frame(1.0f / 30);
        auto frame = ScreenCapture::CaptureScreenshotAsTexture();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Width(), 320);
    }
    EXPECT_EQ(Renderer::Current(), nullptr);
}

}  // namespace
}  // namespace globe
