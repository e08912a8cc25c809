// bench-transforms [SEED]: what placing objects costs a frame, on the headless backend, in scenes drawn
// from the seed:
//   panels — a 1920 × 1080 canvas of nested panels (depth 2 to 9; stretched, edge-anchored or point
//            anchors), about 3,000 rect transforms with pictures and labels at the leaves
//   globe  — a turning globe with about 1,500 icons, each with a label and a marker under it
// and conditions per scene:
//   still  — nothing moves
//   few    — 2 % of the objects, drawn anew each frame, move
//   scroll — one top-level panel (the globe: its root) moves or turns each frame, with all below it
// For each, the median over 120 frames of the frame's update (moving included) and of filling the draw
// list (every world matrix and rect read there), in ms of this thread's CPU time.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace globe;

namespace {

// CPU time of this thread alone: time spent waiting or displaced by other processes is not
// counted, which keeps the medians comparable on a busy machine.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

enum class Condition { Still, Few, Scroll };
const char* NameOf(Condition c) {
    switch (c) {
        case Condition::Still: return "still";
        case Condition::Few: return "few";
        case Condition::Scroll: return "scroll";
    }
    return "";
}

// Moves what the condition asks for, once per frame.
struct Mover : Component {
    Condition condition = Condition::Still;
    // Pointers to transforms that the scene owns; they must stay alive as long as the mover
    // updates. The builders fill this list and top, and Run sets the condition afterwards.
    std::vector<Transform*> movable;
    Transform* top = nullptr;
    // A generator apart from the one that builds the scene, so the moves do not depend on how many
    // numbers building took.
    std::mt19937 rng;
    int frame = 0;

    void Update() override {
        ++frame;
        if (condition == Condition::Few) {
            // Needs at least one movable entry, as size() - 1 would wrap on an empty list. Both
            // builders fill it before the first frame.
            std::uniform_int_distribution<size_t> pick(0, movable.size() - 1);
            std::uniform_real_distribution<float> step(-3, 3);
            // One fiftieth is the 2 %: 3,000 entries give 60 moves. Picks are independent, so an
            // object can be moved twice in a frame and another not at all.
            for (size_t k = movable.size() / 50; k > 0; --k) {
                Transform* t = movable[pick(rng)];
                // Panels move by up to 3 canvas units. Globe objects live in a space about one
                // unit in size, so the same steps are scaled down to at most 0.003.
                if (auto* rt = dynamic_cast<RectTransform*>(t))
                    rt->SetAnchoredPosition(rt->AnchoredPosition() + Vector2{step(rng), step(rng)});
                else
                    t->SetLocalPosition(t->LocalPosition() + Vector3{step(rng), step(rng), 0} * 0.001f);
            }
        } else if (condition == Condition::Scroll && top) {
            if (auto* rt = dynamic_cast<RectTransform*>(top))
                rt->SetAnchoredPosition({0, static_cast<float>(frame % 200)});
            else
                top->SetLocalEulerAngles({0, static_cast<float>(frame) * 0.5f, 0});
        }
    }
};

// Adds whole panels until 3,000 rect transforms exist. Each panel is a tree grown level by level,
// and only the last level gets pictures or labels. The top panels stay out of movable; the first
// one becomes the mover's top.
void BuildPanels(std::mt19937& rng, Mover& mover) {
    GameObject* canvasObject = GameObject::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();
    std::uniform_int_distribution<int> depthOf(2, 9), kids(1, 4), anchorKind(0, 2), leafKind(0, 3);
    std::uniform_real_distribution<float> unit(0, 1), offset(-200, 200), size(20, 300);
    const char* words[] = {"地球", "Globe", "大洲 Continent", "海洋 Ocean"};
    int made = 0;
    // Gives a rect random anchors, size and position. The order of the draws is part of the scene:
    // adding or moving one changes every panel after it for the same seed.
    auto place = [&](RectTransform* rt) {
        switch (anchorKind(rng)) {
            case 0:  // stretched with a margin
                rt->SetAnchorMin({0, 0});
                rt->SetAnchorMax({1, 1});
                // size runs from 20 to 300, so a tenth of it, negated, takes 2 to 30 units off
                // each direction.
                rt->SetSizeDelta({-size(rng) * 0.1f, -size(rng) * 0.1f});
                break;
            case 1: {  // along an edge
                float y = unit(rng) < 0.5f ? 0.f : 1.f;
                rt->SetAnchorMin({0, y});
                rt->SetAnchorMax({1, y});
                // The pivot sits on the same edge as the anchors, 0 or 1.
                rt->SetPivot({0.5f, y});
                rt->SetSizeDelta({-10, size(rng)});
                break;
            }
            default:  // at a point
                rt->SetAnchorMin({unit(rng), unit(rng)});
                // Equal anchors make a point, so the size set next does not depend on the parent's
                // size.
                rt->SetAnchorMax(rt->AnchorMin());
                rt->SetSizeDelta({size(rng), size(rng)});
                break;
        }
        rt->SetAnchoredPosition({offset(rng), offset(rng)});
    };
    while (made < 3000) {
        GameObject* top = GameObject::Create("Panel" + std::to_string(made), canvasObject->transform(), true);
        place(top->rectTransform());
        if (!mover.top) mover.top = top->transform();
        ++made;
        std::vector<GameObject*> level{top};
        // The top panel is level one, so a depth of 2 runs this loop once. The limit is tested
        // here and for each child, which stops the count at exactly 3,000.
        for (int d = depthOf(rng); d > 1 && made < 3000; --d) {
            std::vector<GameObject*> next;
            // Earlier parents take their children first, and a level ends at 12 nodes, so later
            // parents may stay without any. Such childless nodes above the last level get no
            // picture or label.
            for (GameObject* p : level)
                for (int k = kids(rng); k > 0 && made < 3000 && next.size() < 12; --k, ++made) {
                    GameObject* c = GameObject::Create("Node", p->transform(), true);
                    place(c->rectTransform());
                    mover.movable.push_back(c->transform());
                    next.push_back(c);
                }
            level = std::move(next);
        }
        for (GameObject* leaf : level) {
            // One leaf in four on average becomes a label, the others pictures, and a third of
            // those have rounded corners.
            int kind = leafKind(rng);
            if (kind == 0) {
                Text* t = leaf->AddComponent<Text>();
                // made no longer changes in this loop, so all labels of one panel show the same
                // word.
                t->SetText(words[made % 4]);
                t->fontSize = 18;
            } else {
                Image* im = leaf->AddComponent<Image>();
                if (kind == 2) im->cornerRadius = 8;
            }
        }
    }
    // The first panel scrolls: its place is reset by the mover, so it starts from the middle.
    static_cast<RectTransform*>(mover.top)->SetAnchorMin({0.5f, 0.5f});
    static_cast<RectTransform*>(mover.top)->SetAnchorMax({0.5f, 0.5f});
}

// Each icon is a chain of globe, holder, icon and marker. Turning the globe therefore affects
// every object, moving a holder affects its icon and marker, and moving an icon affects its
// marker.
void BuildGlobe(std::mt19937& rng, Mover& mover) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -3});
    cam->AddComponent<Camera>();
    GameObject* globe = GameObject::Create("Globe");
    globe->transform()->SetLocalScale({2, 2, 2});
    globe->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
    globe->AddComponent<MeshRenderer>()->material = std::make_shared<Material>();
    mover.top = globe->transform();
    // Shared by all icons and markers, so 3,000 renderers refer to one material.
    auto iconMaterial = std::make_shared<Material>();
    std::uniform_real_distribution<float> unit(0, 1), tilt(-20, 20);
    for (int i = 0; i < 1500; ++i) {
        // A uniform height together with a uniform angle spreads points evenly over a sphere; a
        // uniform latitude would crowd the poles. A draw of 0.25 gives height 0.5 and ring radius
        // 0.866. The max keeps rounding from passing a negative number to the square root.
        float yy = 1 - 2 * unit(rng), a = 6.2831853f * unit(rng), r = std::sqrt(std::max(0.f, 1 - yy * yy));
        Vector3 n{r * std::cos(a), yy, r * std::sin(a)};
        GameObject* holder = GameObject::Create("Holder", globe->transform());
        // Local units: with the globe's scale of 2 the holder ends up one world unit from the
        // centre.
        holder->transform()->SetLocalPosition(n * 0.5f);
        holder->transform()->SetRotation(Quaternion::LookRotation(-n, Vector3::up));
        GameObject* icon = GameObject::Create("Icon", holder->transform());
        icon->transform()->SetLocalScale({0.05f, 0.05f, 0.05f});
        icon->transform()->SetLocalEulerAngles({tilt(rng), tilt(rng), 0});
        icon->AddComponent<MeshFilter>()->primitive = PrimitiveType::Quad;
        icon->AddComponent<MeshRenderer>()->material = iconMaterial;
        GameObject* marker = GameObject::Create("Marker", icon->transform());
        marker->transform()->SetLocalPosition({0, -0.6f, 0});
        marker->AddComponent<MeshFilter>()->primitive = PrimitiveType::Quad;
        marker->AddComponent<MeshRenderer>()->material = iconMaterial;
        // Holder and icon are listed separately, which makes 3,000 entries, so the few condition
        // moves 60 per frame.
        mover.movable.push_back(holder->transform());
        mover.movable.push_back(icon->transform());
    }
}

struct Figures {
    double update = 0, fill = 0;
};

// Builds a scene in a runtime of its own and measures it. The same seed gives the same scene for
// all three conditions, so their figures differ by the movement alone.
Figures Run(bool panels, Condition condition, unsigned seed) {
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "globe-bench-transforms";
    options.fixedDeltaTime = 1.0f / 60;
    options.deterministicIo = true;
    Runtime runtime(options, std::make_unique<HeadlessBackend>());
    Engine& engine = runtime.GetEngine();
    std::mt19937 rng(seed);
    Mover* mover = GameObject::Create("Mover")->AddComponent<Mover>();
    // Seeded next to the scene's seed, so the moves repeat from run to run without following the
    // scene's own sequence of numbers.
    mover->rng.seed(seed + 1);
    if (panels)
        BuildPanels(rng, *mover);
    else
        BuildGlobe(rng, *mover);
    mover->condition = condition;
    DrawList list;
    // Ten untimed frames first, so that one-off work on a new scene stays out of the medians. They
    // run the mover too.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(1.0f / 60);
        FillDrawList(1920, 1080, list);
    }
    std::vector<double> updates, fills;
    for (int i = 0; i < 120; ++i) {
        double t0 = ThreadMs();
        engine.Frame(1.0f / 60);
        // One reading ends the update and starts the fill, so no time is lost or counted twice
        // between them.
        double t1 = ThreadMs();
        FillDrawList(1920, 1080, list);
        fills.push_back(ThreadMs() - t1);
        updates.push_back(t1 - t0);
    }
    // Works on a copy. With 120 values it takes index 60, the upper of the two middle ones.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(updates), median(fills)};
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the seed is 1; text that does not start with a number gives 0.
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    Log::SetConsoleLevel(LogLevel::Warning);
    std::printf("bench-transforms seed %u: median ms per frame (thread CPU), 120 frames\n", seed);
    std::printf("%-7s %-7s %10s %10s\n", "scene", "moving", "update", "fill");
    for (bool panels : {true, false})
        for (Condition c : {Condition::Still, Condition::Few, Condition::Scroll}) {
            Figures f = Run(panels, c, seed);
            std::printf("%-7s %-7s %10.3f %10.3f\n", panels ? "panels" : "globe", NameOf(c), f.update, f.fill);
        }
    // Every Run has returned by now and its runtime is destroyed, so nothing uses the data folder
    // any more.
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "globe-bench-transforms");
    return 0;
}
