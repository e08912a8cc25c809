// bench-puzzle [PACK]: CPU time of the map puzzle's frames on the headless backend (no drawing), on the
// built content pack: the China map idle, and while a piece is dragged round and round over it (the drag
// picture follows the finger and its shape is tested against the 34 regions every frame). Prints the
// mean and the 95th percentile per frame, and the same for the world map.
#include "app/spellmap/UIDialogSpellMap.h"
#include "app/spellmap/UISMBottomButton.h"
#include "app/spellmap/UISMPointIcon.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace globe;

namespace {

struct Stats {
    double mean = 0, p95 = 0;
};

template <class F>
Stats TimeFrames(Engine& engine, int frames, F&& beforeFrame) {
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        beforeFrame(i);
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    Stats s;
    for (double v : us) s.mean += v / static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    s.p95 = us[us.size() * 95 / 100];
    return s;
}

Vector2 Centre(GameObject* o) {
    Vector3 c[4];
    o->rectTransform()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void Measure(Engine& engine, app::UIDialogSpellMap& dialog, const std::string& map, const std::string& piece) {
    dialog.InitGame(map);
    engine.Frame(1.0f / 60);
    const Stats idle = TimeFrames(engine, 300, [](int) {});
    auto it = dialog.UISMBottomButtons.find(piece);
    if (it == dialog.UISMBottomButtons.end() || !it->second) {
        std::printf("%s: no piece %s\n", map.c_str(), piece.c_str());
        return;
    }
    const Vector2 from = Centre(it->second->gameObject());
    Input::PressTouch(0, from);
    engine.Frame(1.0f / 60);  // the press lands on the piece before the finger moves
    const Stats drag = TimeFrames(engine, 600, [](int i) {
        const double a = i * 0.05;
        Input::MoveTouch(0, {static_cast<float>(760 + 420 * std::cos(a)), static_cast<float>(560 + 260 * std::sin(a))});
    });
    const bool dragged = dialog.mUISMPointIcon->gameObject()->ActiveSelf();
    Input::ReleaseTouch(0, from);
    engine.Frame(1.0f / 60);
    std::printf("%-8s idle  %7.1f us mean %7.1f us p95 | dragging %7.1f us mean %7.1f us p95 (%zu regions)%s\n",
                map.c_str(), idle.mean, idle.p95, drag.mean, drag.p95, dialog.UISMLandAreas.size(),
                dragged ? "" : " (the piece was not picked up)");
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench-puzzle-data";
    EngineOptions options;
    options.contentDir = argc > 1 ? argv[1] : GLOBE_PACK_DIR;
    options.dataDir = data;
    options.fixedDeltaTime = 1.0f / 60;
    auto runtime = std::make_unique<Runtime>(options, std::make_unique<HeadlessBackend>());
    Engine* engine = &runtime->GetEngine();
    app::UIDialogSpellMap* dialog = app::UIDialogSpellMap::Instance();
    if (!dialog) {
        std::printf("no map puzzle in %s\n", options.contentDir.string().c_str());
        return 1;
    }
    engine->Frame(1.0f / 60);
    engine->Frame(1.0f / 60);
    Measure(*engine, *dialog, "MapChina", "hebei");
    Measure(*engine, *dialog, "MapWorld", "asia");
    runtime.reset();
    std::filesystem::remove_all(data);
    return 0;
}
