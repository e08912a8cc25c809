// bench-destroy [SEED]: time of the end-of-frame pass that destroys N objects marked in one frame, for
// N = 1k to 16k, on the headless backend. Four shapes of scene, each drawn from the seed:
//   roots     — N root objects with one to three components, destroyed in a shuffled order
//   siblings  — N children of one list object that stays, destroyed in a shuffled order
//   trees     — N objects in random trees (depth 1 to 4), every root destroyed with its subtree
//   tasks     — N root objects whose component runs a frame task, destroyed in a shuffled order
// Prints milliseconds per shape and size and the cost per thousand objects: a linear pass keeps that
// figure flat as N grows.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameTask.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace globe;

namespace {

struct Payload : Component {
    int value = 0;
    void OnDestroy() override { value = -1; }
};

struct Ticking : Component {
    FrameTask Tick() {
        for (;;) co_await WaitFrame();
    }
    void Start() override { StartCoroutine("Tick", Tick()); }
};

enum class Shape { Roots, Siblings, Trees, Tasks };
const char* NameOf(Shape s) {
    switch (s) {
        case Shape::Roots: return "roots";
        case Shape::Siblings: return "siblings";
        case Shape::Trees: return "trees";
        case Shape::Tasks: return "tasks";
    }
    return "";
}

// Builds the scene and returns the objects to destroy, in the order they are marked.
std::vector<GameObject*> Build(Shape shape, int n, std::mt19937& rng) {
    std::vector<GameObject*> doomed;
    std::uniform_int_distribution<int> extra(0, 2);
    auto addPayload = [&](GameObject* o) {
        for (int k = extra(rng); k >= 0; --k) o->AddComponent<Payload>();
    };
    switch (shape) {
        case Shape::Roots:
        case Shape::Tasks:
            for (int i = 0; i < n; ++i) {
                GameObject* o = GameObject::Create("Object" + std::to_string(i));
                if (shape == Shape::Tasks)
                    o->AddComponent<Ticking>();
                else
                    addPayload(o);
                doomed.push_back(o);
            }
            break;
        case Shape::Siblings: {
            GameObject* list = GameObject::Create("List");
            for (int i = 0; i < n; ++i) {
                GameObject* o = GameObject::Create("Item" + std::to_string(i), list->transform());
                addPayload(o);
                doomed.push_back(o);
            }
            break;
        }
        case Shape::Trees: {
            std::uniform_int_distribution<int> depth(1, 4);
            int made = 0;
            while (made < n) {
                GameObject* root = GameObject::Create("Tree" + std::to_string(made));
                doomed.push_back(root);
                ++made;
                std::vector<GameObject*> level{root};
                for (int d = depth(rng); d > 0 && made < n; --d) {
                    std::vector<GameObject*> next;
                    for (GameObject* p : level)
                        for (int k = extra(rng) + 1; k > 0 && made < n; --k, ++made) {
                            GameObject* c = GameObject::Create("Node", p->transform());
                            addPayload(c);
                            next.push_back(c);
                        }
                    level = std::move(next);
                }
            }
            break;
        }
    }
    std::shuffle(doomed.begin(), doomed.end(), rng);
    return doomed;
}

double RunOnce(Shape shape, int n, unsigned seed) {
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "globe-bench-destroy";
    options.fixedDeltaTime = 1.0f / 60;
    options.deterministicIo = true;
    Runtime runtime(options, std::make_unique<HeadlessBackend>());
    Engine& engine = runtime.GetEngine();
    std::mt19937 rng(seed);
    auto doomed = Build(shape, n, rng);
    engine.Frame(0);  // everything awakens, starts and (for tasks) waits
    for (GameObject* o : doomed) GameObject::Destroy(o);
    // The frame's own work is tiny next to destroying; what is timed is the whole frame that destroys.
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    Log::SetConsoleLevel(LogLevel::Warning);
    std::printf("bench-destroy seed %u: one frame destroying N objects marked in the frame before\n", seed);
    std::printf("%-9s %7s %10s %12s\n", "shape", "N", "ms", "ms per 1k");
    for (Shape shape : {Shape::Roots, Shape::Siblings, Shape::Trees, Shape::Tasks})
        for (int n : {1000, 2000, 4000, 8000, 16000}) {
            double best = 1e30;
            for (unsigned rep = 0; rep < 3; ++rep) best = std::min(best, RunOnce(shape, n, seed + rep));
            std::printf("%-9s %7d %10.2f %12.3f\n", NameOf(shape), n, best, best / (n / 1000.0));
        }
    return 0;
}
