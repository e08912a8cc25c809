#pragma once
// The engine: owns every scene object, runs the frame and the lifecycle of components.
//
// One frame: poll input -> before-update hooks (tracker reports) -> Start/Update of every enabled
// component -> frame tasks whose wait is over -> asynchronous continuations whose work completed ->
// LateUpdate -> render -> end-of-frame waits -> destruction of what was marked -> a pending scene load.
#include "engine/core/Event.h"
#include "engine/scene/FrameHost.h"
#include "engine/scene/FrameTask.h"
#include "engine/scene/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace globe {

class Backend;
class SceneManager;

struct EngineOptions {
    std::filesystem::path contentDir;  // holds assets/ and resources/
    std::filesystem::path dataDir;     // writable: stored settings, photos
    float fixedDeltaTime = 0;          // > 0: every frame lasts this long instead of the wall clock
    bool deterministicIo = false;      // background work started in frame N completes in frame N + 1
    int workerThreads = 2;
    long maxFrames = -1;               // Run stops after this many frames (< 0: until quit)
};

class Engine {
public:
    // `host` feeds input and shows frames; `backend` is the whole backend behind it, handed through to
    // the program (screen captures) and never used here. The runtime (engine/runtime) makes both.
    Engine(EngineOptions options, FrameHost& host, Backend* backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (one at a time). Null when none.
    static Engine* Current() { return current; }

    // Loads the first scene of the content pack and runs the start-up routines. False when the pack has
    // no scene list (the engine still runs, with an empty scene). The runtime starts the backend first.
    bool Boot();
    // Runs one frame that lasted `seconds` (the fixed frame time when that option is set).
    void Frame(float seconds);
    // Runs frames until quit is asked for or the frame limit is reached, each frame waiting for the
    // target frame rate (`fps` reads it; <= 0: as fast as possible); returns the exit code.
    int Run(const std::function<int()>& fps);
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested; }

    const EngineOptions& Options() const { return options; }
    Backend& GetBackend() { return *backend; }
    FrameHost& Host() { return host; }
    FrameScheduler& Scheduler() { return scheduler; }
    SceneManager& Scenes() { return *scenes; }
    // Raised in a frame after the stored settings could not be written (once per run of failures); the
    // runtime, which keeps the settings, raises it.
    Event<>& OnSettingsNotSaved() { return settingsNotSaved; }
    // The backend's word that the app was paused or hidden (a minimised window): raises OnPause, where the
    // runtime writes the settings at once, since the app may be ended without another word.
    void Pause();
    Event<>& OnPause() { return paused; }
    // Raised at the end of every frame, once its objects are destroyed and before a pending scene loads.
    Event<>& OnFrameEnd() { return frameEnd; }
    const std::vector<GameObject*>& Roots() const {
        if (!goneRoots.empty()) SweepRoots();
        return roots;
    }
    size_t ObjectCount() const { return objects.size(); }

    // Hooks that read this frame's input against the scene as the user saw it in the last drawn frame
    // (taps on 3-D objects), before anything moves in this one.
    Event<>& OnInput() { return onInput; }
    // Hooks run before the per-frame updates (the tracker delivers its reports here).
    Event<>& BeforeUpdate() { return beforeUpdate; }
    // Hooks run after LateUpdate, where the renderer draws the frame.
    Event<>& OnRender() { return onRender; }

    // --- used by GameObject, Component and the template loader ---
    GameObject* NewObject(std::string name, Transform* parent, bool rect);
    void MarkForDestruction(GameObject* object);
    void MarkForDestruction(Component* component);
    void DestroyLater(GameObject* object, float seconds);
    void AddInvoke(Component* c, std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(const Component* c, const std::string* name);
    bool IsInvoking(const Component* c, const std::string& name) const;
    void DestroyNow(GameObject* object);
    void ParentChanged(GameObject* object, Transform* oldParent);
    void ComponentAttached(Component* c);
    void ComponentEnabledChanged(Component* c);
    void Activate(Component* c);    // Awake if needed, then OnEnable if enabled
    void Deactivate(Component* c);  // OnDisable if enabled, and its frame tasks end
    // While deferred, new components are not awakened; EndDeferredAwake awakens those of `root`.
    void BeginDeferredAwake() { ++deferAwake; }
    void EndDeferredAwake(GameObject* root);
    // Destroys every root object not kept across scene loads.
    void DestroySceneObjects();
    // Ends every frame task and destroys every object (OnDisable, OnDestroy), then runs the stop
    // routines. The runtime calls it before it saves settings and stops the backend; once only.
    void DestroyEverything();

private:
    void DestroyComponentNow(Component* c);
    void TearDown(GameObject* object);
    void RunUpdates(bool late);
    void DestroyMarked();
    void ActivateTree(GameObject* object);
    void SweepRoots() const;
    std::vector<GameObject*>& RootList() {
        if (!goneRoots.empty()) SweepRoots();
        return roots;
    }

    static inline Engine* current = nullptr;

    EngineOptions options;
    FrameHost& host;
    Backend* backend;
    std::unique_ptr<SceneManager> scenes;
    FrameScheduler scheduler;
    std::vector<std::unique_ptr<GameObject>> objects;
    // Destroyed roots leave their places to be swept at the next read (destroying N costs O(N)).
    mutable std::vector<GameObject*> roots;
    mutable std::vector<const GameObject*> goneRoots;  // destroyed, still in `roots`; never read
    // Awakened components, in order of awakening; null once destroyed. Each knows its place (liveSlot).
    std::vector<Component*> live;
    void CompactLive();
    std::vector<Ref<Object>> marked;
    struct Timed {
        Ref<Object> target;
        double at;
        std::string name;
        std::function<void()> fn;  // empty: destroy the target
    };
    std::vector<Timed> timed;
    void RunTimed(bool destroys);
    Event<> onInput;
    Event<> settingsNotSaved;
    Event<> paused;
    Event<> frameEnd;
    Event<> beforeUpdate;
    Event<> onRender;
    int deferAwake = 0;
    bool quitRequested = false;
    int exitCode = 0;
    bool inFrame = false;
    bool tornDown = false;
};

}  // namespace globe
