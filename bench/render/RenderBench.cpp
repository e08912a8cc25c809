// bench-render: CPU cost per frame of two full screens drawn offscreen (EGL, Mesa's software GL):
//   ui  — one canvas with 500 labels and 500 images (four sprites, some rounded, some filled)
//   3d  — a textured, lit globe with 300 icons (transparent quads) and 300 world-space labels
// For each, in CPU time of the main thread: update (the engine's frame without drawing), draw building (our
// CPU work: filling the draw list from the scene, laying out, filling the vertex streams; with the part
// spent filling the list), GL (time inside GL calls: with Mesa's
// software GL this includes rasterising every pixel, which a GPU does elsewhere), draw calls and quads per
// frame; and the whole frame in CPU time of every thread, rasterising included (an offscreen frame is
// finished before the next begins). Prints "no offscreen GL" and exits 0 where there is none.
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace globe;

namespace {

std::shared_ptr<Texture> Checker(int w, int h, Color32 a, Color32 b, int cell) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, ((x / cell) + (y / cell)) % 2 ? a : b);
    return t;
}

void BuildUi() {
    GameObject* canvasObject = GameObject::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) {
        auto t = Checker(64, 64, Color32(static_cast<std::uint8_t>(60 * i), 120, 200), Color32(255, 255, 255),
                         8 + 4 * i);
        sprites.push_back(Sprite::Create(t, {0, 0, 64, 64}));
    }
    const char* words[] = {"地球", "Globe", "大洲 Continent", "海洋 Ocean",
                           "<color=#FF8800>山脉</color> Mountains"};
    for (int i = 0; i < 500; ++i) {
        float x = static_cast<float>(i % 25) * 76 - 912, y = static_cast<float>(i / 25) * 52 - 500;
        GameObject* img = GameObject::Create("Image" + std::to_string(i), canvasObject->transform(), true);
        img->rectTransform()->SetAnchoredPosition({x, y});
        img->rectTransform()->SetSizeDelta({70, 46});
        Image* im = img->AddComponent<Image>();
        im->sprite = sprites[static_cast<size_t>(i % 4)];
        if (i % 7 == 0) im->cornerRadius = 10;
        if (i % 11 == 0) {
            im->type = ImageType::Filled;
            im->fillMethod = FillMethod::Radial360;
            im->SetFillAmount(0.6f);
        }
        GameObject* label = GameObject::Create("Label" + std::to_string(i), img->transform(), true);
        label->rectTransform()->SetAnchorMin({0, 0});
        label->rectTransform()->SetAnchorMax({1, 1});
        label->rectTransform()->SetSizeDelta({0, 0});
        Text* t = label->AddComponent<Text>();
        t->SetText(words[i % 5]);
        t->fontSize = 14;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::black;
    }
}

void Build3d() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -3});
    cam->AddComponent<Camera>();
    GameObject* globe = GameObject::Create("Globe");
    globe->transform()->SetLocalScale({2, 2, 2});
    globe->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
    auto earth = std::make_shared<Material>();
    earth->shader = ShaderKind::Diffuse;
    earth->mainTexture = Checker(1024, 512, Color32(40, 90, 200), Color32(60, 160, 80), 32);
    globe->AddComponent<MeshRenderer>()->material = earth;
    std::vector<std::shared_ptr<Material>> icons;
    for (int i = 0; i < 3; ++i) {
        auto m = std::make_shared<Material>();
        m->mainTexture = Checker(64, 64, Color32(255, static_cast<std::uint8_t>(80 * i), 0),
                                 Color32(255, 255, 255, 128), 16);
        m->transparent = true;
        m->renderQueue = 3000;
        icons.push_back(m);
    }
    const float golden = 2.39996323f;
    for (int i = 0; i < 300; ++i) {
        float yy = 1 - 2 * (static_cast<float>(i) + 0.5f) / 300;
        float r = std::sqrt(1 - yy * yy), a = golden * static_cast<float>(i);
        Vector3 n{r * std::cos(a), yy, r * std::sin(a)};
        GameObject* icon = GameObject::Create("Icon" + std::to_string(i), globe->transform());
        icon->transform()->SetLocalPosition(n * 0.52f);
        icon->transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
        icon->transform()->SetRotation(Quaternion::LookRotation(-n, Vector3::up));
        icon->AddComponent<MeshFilter>()->primitive = PrimitiveType::Quad;
        icon->AddComponent<MeshRenderer>()->material = icons[static_cast<size_t>(i % 3)];
        GameObject* label = GameObject::Create("Label", icon->transform());
        label->transform()->SetLocalPosition({0, -0.8f, -0.01f});
        TextMesh* tm = label->AddComponent<TextMesh>();
        tm->SetText(i % 2 ? "北京" : "Paris");
        tm->fontSize = 40;
        tm->characterSize = 0.1f;
    }
}

// CPU time of this thread (Mesa's software GL rasterises on threads of its own).
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// CPU time of every thread of the process, Mesa's rasterising threads included.
double ProcessMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Figures {
    double update = 0, build = 0, fill = 0, gl = 0, whole = 0;
    int calls = 0, quads = 0, triangles = 0;
};

Figures Measure(Engine& engine, int frames) {
    Figures f;
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
    std::vector<double> totals, builds, fills, gls, wholes;
    for (int i = 0; i < frames; ++i) {
        const double p0 = ProcessMs();
        double t0 = ThreadMs();
        engine.Frame(1.0f / 60);
        double total = ThreadMs() - t0;
        wholes.push_back(ProcessMs() - p0);
        const RenderStats& s = Renderer::Current()->Stats();
        totals.push_back(total - s.cpuMs);
        builds.push_back(s.cpuMs - s.glMs);
        fills.push_back(s.fillMs);
        gls.push_back(s.glMs);
        f.calls = s.drawCalls;
        f.quads = s.uiQuads;
        f.triangles = s.triangles;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    f.update = median(totals);
    f.build = median(builds);
    f.fill = median(fills);
    f.gl = median(gls);
    f.whole = median(wholes);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path pack = std::filesystem::temp_directory_path() / "globe-bench-render";
    std::filesystem::create_directories(pack / "resources");
    for (int scene = 0; scene < 2; ++scene) {
        SdlBackendOptions o;
        o.offscreen = true;
        o.audio = false;
        o.width = 1920;
        o.height = 1080;
        auto backend = std::make_unique<SdlBackend>(o);
        SdlBackend* sdl = backend.get();
        EngineOptions options;
        options.contentDir = pack;
        options.dataDir = pack / "data";
        options.fixedDeltaTime = 1.0f / 60;
        Runtime runtime(options, std::move(backend));
        Engine& engine = runtime.GetEngine();
        runtime.Boot();
        if (!sdl->Drawing()) {
            std::puts("bench-render: no offscreen GL here; nothing measured");
            return 0;
        }
        if (scene == 0)
            BuildUi();
        else
            Build3d();
        Figures f = Measure(engine, 200);
        // bench-render DIR keeps the last frame of each scene (ui.png, 3d.png), to compare two builds.
        if (argc > 1)
            ScreenCapture::CaptureScreenshot(std::filesystem::path(argv[1]) / (scene == 0 ? "ui.png" : "3d.png"));
        std::printf(
            "bench-render %-34s update %.3f ms  draw building %.3f ms (filling the list %.3f)  in GL %.3f ms  draw calls %d  quads %d"
            "  triangles %d  whole frame, all threads %.3f ms\n",
            scene == 0 ? "ui (500 labels + 500 images)" : "3d (globe, 300 icons, 300 labels)", f.update,
            f.build, f.fill, f.gl, f.calls, f.quads, f.triangles, f.whole);
    }
    std::filesystem::remove_all(pack);
    return 0;
}
