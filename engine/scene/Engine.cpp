/*
 * Owns the scene objects and drives them: Frame takes input, updates, frame tasks, timed calls,
 * drawing and destruction in a fixed order, and Run repeats it until quit or the frame limit.
 * Flags on each component keep Awake and Start to one call and pair OnEnable with OnDisable.
 * Destruction is usually requested by marking and carried out near the end of the frame, where
 * DestroyNow runs the handlers of a whole subtree before freeing it. Handlers may create, hide or
 * destroy objects, so many walks go by index or over a copy and check a Ref after a call.
 */
#include "engine/scene/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"

#include <algorithm>
#include <functional>

namespace globe {
namespace {

constexpr double kFirstFrameWait = 0.1;  // seconds

}  // namespace

Engine::Engine(EngineOptions o, FrameHost& h, Backend* b) : options(std::move(o)), host(h), backend(b) {
    if (current) Log::Error("a second engine started while one runs");
    current = this;
    Time::Reset();
    Input::Reset();
    StartupRoutines::RunResets();
    RegisterTemplateKind();
    RegisterTextAssetKind();
    Resources::SetRoot(options.contentDir / "resources");
    scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Runs while current is still set, so OnDisable and OnDestroy handlers can reach the engine.
    DestroyEverything();
    Resources::ClearCache();
    current = nullptr;
}

void Engine::DestroyEverything() {
    // The destructor calls this again after the runtime has; the flag makes the second call do
    // nothing.
    if (tornDown) return;
    tornDown = true;
    scheduler.Clear();
    // Tear down every object, roots last to first, running OnDisable and OnDestroy.
    while (!RootList().empty()) DestroyNow(RootList().back());
    objects.clear();
    StartupRoutines::RunStops();
}

bool Engine::Boot() {
    bool haveScenes = scenes->ReadSceneList();
    if (haveScenes) {
        if (auto scene = Resources::Load<Template>("Scenes/" + scenes->FirstScene())) {
            scenes->LoadScene(scenes->FirstScene());
            // Applied here because the call in Frame would come only after the first frame was
            // drawn.
            scenes->ApplyPending();
        } else {
            Log::Error("the first scene {} cannot be read", scenes->FirstScene());
            haveScenes = false;
        }
    } else {
        Log::Warning("the content pack {} has no scene list; starting with an empty scene",
                     options.contentDir.string());
    }
    StartupRoutines::RunAll();
    return haveScenes;
}

void Engine::Frame(float seconds) {
    if (options.fixedDeltaTime > 0) seconds = options.fixedDeltaTime;
    inFrame = true;
    Time::BeginFrame(seconds);
    // A false answer asks to quit but does not cut the frame short; Run sees the request before
    // starting another.
    if (!host.PollInput()) RequestQuit(0);
    Input::BeginFrame(Time::DeltaTime());
    Guarded("an input hook", "the engine", [this] { onInput.Raise(); });
    Guarded("a before-update hook", "the engine", [this] { beforeUpdate.Raise(); });
    RunUpdates(false);
    scheduler.ResumeReady();
    RunTimed(false);
    // The first frame waits a little for what start-up began on the workers (a returning user's
    // translation table, on which the entry screen replaces the first scene) rather than draw a scene
    // that the next frame replaces: a frame of rasterising costs more than the wait.
    if (Time::FrameCount() == 1) MainThread::AwaitEarlierWork(kFirstFrameWait);
    MainThread::Drain();
    RunUpdates(true);
    onRender.Raise();
    host.Present();
    scheduler.ResumeEndOfFrame();
    // Timed destructions come due just before DestroyMarked, so an object whose time is up goes in
    // this same frame.
    RunTimed(true);
    DestroyMarked();
    Guarded("a frame-end hook", "the engine", [this] { frameEnd.Raise(); });
    scenes->ApplyPending();
    // Places in live move only here, after the update walks that go by index, and after a scene
    // load so that the gaps it left close too.
    CompactLive();
    inFrame = false;
}

int Engine::Run(const std::function<int()>& fps) {
    long frames = 0;
    double last = host.Now();
    while (!quitRequested && (options.maxFrames < 0 || frames < options.maxFrames)) {
        double start = host.Now();
        // A long stall is cut to a quarter second: after a 2 s pause the frame is told 0.25, so
        // movement does not leap.
        Frame(static_cast<float>(std::min(0.25, start - last)));
        last = start;
        ++frames;
        if (options.fixedDeltaTime <= 0) host.WaitForFrame(start, fps());
    }
    return exitCode;
}

void Engine::RequestQuit(int code) {
    quitRequested = true;
    exitCode = code;
}

GameObject* Engine::NewObject(std::string name, Transform* parent, bool rect) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* o = object.get();
    o->engineSlot = objects.size();
    objects.push_back(std::move(object));
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner = o;
    t->classInfo = ComponentRegistry::Find(rect ? typeid(RectTransform) : typeid(Transform));
    // Marked by hand, so Activate gives a transform no Awake and no place in live, and the update
    // walks never visit it.
    t->awakened = true;
    o->transformComponent = t.get();
    o->components.push_back(std::move(t));
    RootList().push_back(o);
    if (parent) o->transformComponent->SetParent(parent, false);
    return o;
}

void Engine::ParentChanged(GameObject* object, Transform* oldParent) {
    bool isRoot = object->transform()->Parent() == nullptr;
    if (isRoot && oldParent) RootList().push_back(object);
    if (!isRoot && !oldParent) {
        auto& list = RootList();
        // A new object is made a root and then given its parent: it is the last root.
        if (!list.empty() && list.back() == object)
            list.pop_back();
        else
            std::erase(list, object);
    }
    // Only roots are tested for kept, in DestroySceneObjects; a child goes with its parent.
    if (!isRoot) object->kept = false;
}

void Engine::ComponentAttached(Component* c) {
    // While deferral lasts, awakening is left to EndDeferredAwake, so the whole tree exists before
    // its first Awake.
    if (deferAwake > 0) return;
    if (c->owner->ActiveInHierarchy()) Activate(c);
}

void Engine::ComponentEnabledChanged(Component* c) {
    // A component not yet awakened only keeps its new enabled value; Activate reads it when the
    // object is shown.
    if (!c->awakened || c->destroyed || !c->owner->ActiveInHierarchy()) return;
    if (c->enabled && !c->onEnableCalled) {
        // Set before the call, so a component that disables itself inside OnEnable gets its
        // matching OnDisable.
        c->onEnableCalled = true;
        Guarded("OnEnable", c->Name(), [c] { c->OnEnable(); });
    } else if (!c->enabled && c->onEnableCalled) {
        c->onEnableCalled = false;
        Guarded("OnDisable", c->Name(), [c] { c->OnDisable(); });
    }
}

void Engine::Activate(Component* c) {
    if (c->destroyed) return;
    Ref<Component> alive(c);
    if (!c->awakened) {
        c->awakened = true;
        c->liveSlot = live.size();
        live.push_back(c);
        Guarded("Awake", c->Name(), [c] { c->Awake(); });
        // Awake may destroy its own component, and the pointer must not be used after that.
        if (!alive || c->destroyed) return;
    }
    // Visibility is tested again because Awake may have hidden the object; OnEnable then waits
    // until it is shown.
    if (c->enabled && !c->onEnableCalled && c->owner->ActiveInHierarchy()) {
        c->onEnableCalled = true;
        Guarded("OnEnable", c->Name(), [c] { c->OnEnable(); });
    }
}

// Leaves enabled as it was, so showing the object again brings OnEnable back through Activate.
void Engine::Deactivate(Component* c) {
    if (c->onEnableCalled) {
        c->onEnableCalled = false;
        Guarded("OnDisable", c->Name(), [c] { c->OnDisable(); });
    }
    scheduler.StopAll(c);
}

void Engine::EndDeferredAwake(GameObject* root) {
    if (deferAwake > 0) --deferAwake;
    // Deferrals nest: at depth 2 the inner end leaves 1 and awakens nothing, and the outer end
    // awakens the tree of its own root.
    if (deferAwake == 0 && root) ActivateTree(root);
}

void Engine::ActivateTree(GameObject* object) {
    if (!object->ActiveInHierarchy()) return;
    Ref<GameObject> alive(object);
    // The size is read again on each turn because an Awake can attach further components to this
    // object.
    for (size_t i = 0; i < object->components.size(); ++i) {
        Activate(object->components[i].get());
        if (!alive) return;
    }
    // A copy, since handlers may add or move children during the walk.
    auto children = object->transform()->Children();
    for (Transform* child : children) {
        Ref<Transform> c(child);
        if (c) ActivateTree(child->gameObject());
        if (!alive) return;
    }
}

void Engine::RunUpdates(bool late) {
    // Components awakened during this walk get their first Update next frame.
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (!c || c->destroyed || !c->enabled || !c->owner->ActiveInHierarchy()) continue;
        if (!c->started) {
            // Start belongs to the early pass. A component enabled between the passes waits for
            // the next frame, so LateUpdate never comes before Start.
            if (late) continue;
            c->started = true;
            Ref<Component> alive(c);
            Guarded("Start", c->Name(), [c] { c->Start(); });
            // Start may have disabled, hidden or destroyed the component, and then no Update
            // follows. Destruction leaves null in live[i], so the other places hold still.
            if (!alive || live[i] != c || c->destroyed || !c->IsActiveAndEnabled()) continue;
        }
        if (late) {
            if (c->wantsLateUpdate) Guarded("LateUpdate", c->Name(), [c] { c->LateUpdate(); });
        } else if (c->wantsUpdate) {
            Guarded("Update", c->Name(), [c] { c->Update(); });
        }
    }
}

void Engine::MarkForDestruction(GameObject* object) {
    if (object->markedForDestruction) return;
    // The flag keeps a second request from adding a second entry; the object stays whole until
    // DestroyMarked.
    object->markedForDestruction = true;
    marked.emplace_back(object);
}

void Engine::MarkForDestruction(Component* component) {
    if (component->markedForDestruction) return;
    if (component == component->owner->transform()) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    component->markedForDestruction = true;
    marked.emplace_back(component);
}

void Engine::DestroyLater(GameObject* object, float seconds) {
    timed.push_back({Ref<Object>(object), Time::TimeSinceStart() + seconds, {}, {}});
}

void Engine::AddInvoke(Component* c, std::string name, float seconds, std::function<void()> fn) {
    timed.push_back({Ref<Object>(c), Time::TimeSinceStart() + seconds, std::move(name), std::move(fn)});
}

void Engine::CancelInvoke(const Component* c, const std::string* name) {
    // A null name cancels every call of the component. Entries only lose their target here,
    // because RunTimed may be walking the list by index; it erases them afterwards.
    for (auto& t : timed)
        if (t.fn && t.target.Get() == c && (!name || t.name == *name)) t.target.Reset();
}

bool Engine::IsInvoking(const Component* c, const std::string& name) const {
    for (auto& t : timed)
        if (t.fn && t.target.Get() == c && t.name == name) return true;
    return false;
}

void Engine::RunTimed(bool destroys) {
    // The tiny margin lets a time that rounding left just short of the due moment count as
    // reached.
    const double now = Time::TimeSinceStart() + 1e-9;
    const size_t count = timed.size();  // calls added while running wait for their time
    for (size_t i = 0; i < count; ++i) {
        // A call asked for at 10.0 with a 2 s delay has at = 12.0: it is passed over at 11.98 and
        // runs at 12.01. Entries of the other kind wait for their own pass.
        if (static_cast<bool>(timed[i].fn) == destroys || timed[i].at > now) continue;
        Object* target = timed[i].target.Get();
        // Taken out before it runs, since the call may add to timed and move its storage. With the
        // target released too, IsInvoking no longer counts this entry, and the call can schedule
        // itself anew.
        auto fn = std::move(timed[i].fn);
        timed[i].target.Reset();
        if (!target) continue;
        if (destroys) {
            if (auto* go = dynamic_cast<GameObject*>(target)) MarkForDestruction(go);
        } else if (fn) {
            Guarded("a timed call", "", fn);
        }
    }
    // Also drops entries that were cancelled or whose target was destroyed before its time.
    std::erase_if(timed, [](const Timed& t) { return !t.target; });
}

void Engine::DestroyMarked() {
    // Destroying can mark more (OnDestroy destroying others); those go in this same pass.
    for (size_t i = 0; i < marked.size(); ++i) {
        Object* o = marked[i].Get();
        // An object freed earlier in this pass, for example with its parent, reads as null.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(c);
    }
    marked.clear();
}

// Runs the handlers through the subtree and frees nothing. On each object every OnDisable comes
// before the first OnDestroy.
void Engine::TearDown(GameObject* object) {
    // Children first are disabled and destroyed after their parent's components, as the parent owns them.
    for (auto& c : object->components) {
        if (c->destroyed) continue;
        if (c->onEnableCalled) {
            c->onEnableCalled = false;
            Guarded("OnDisable", object->Name(), [&c] { c->OnDisable(); });
        }
    }
    for (auto& c : object->components) {
        if (c->destroyed) continue;
        // Set before OnDestroy, so frame tasks and timed calls started from there are refused, and
        // a WhenDestroyed callback runs at once.
        c->destroyed = true;
        scheduler.StopAll(c.get());
        if (c->awakened && c.get() != object->transformComponent)
            Guarded("OnDestroy", object->Name(), [&c] { c->OnDestroy(); });
        c->RunWhenDestroyed();
    }
    auto children = object->transform()->Children();
    for (Transform* child : children) TearDown(child->gameObject());
}

void Engine::DestroyNow(GameObject* object) {
    if (!object || !object->Life()->object) return;
    Ref<GameObject> alive(object);
    TearDown(object);
    // A handler may have destroyed this same object through a nested call, which leaves nothing to
    // do.
    if (!alive) return;
    // Gather the subtree, clear every reference to it, then free it.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->transform()->Children()) stack.push_back(child->gameObject());
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            // References to the whole subtree are cleared before any of it is freed, so
            // destructors below find them empty.
            c->Kill();
            // The entry is compared as well as the index: a transform never entered live and its
            // liveSlot stays 0, which is another component's place.
            if (c->awakened && c->liveSlot < live.size() && live[c->liveSlot] == c.get()) live[c->liveSlot] = nullptr;
        }
        o->Kill();
    }
    if (Transform* parent = object->transform()->Parent()) {
        parent->ForgetChild(object->transform());
        object->transform()->parent = nullptr;
    } else {
        goneRoots.push_back(object);
    }
    for (GameObject* o : subtree) {
        size_t slot = o->engineSlot;
        std::unique_ptr<GameObject> owned = std::move(objects[slot]);
        // The last object fills the gap. Destroying slot 2 of 5 moves the object at 4 into 2 and
        // updates its engineSlot, so removal costs the same at any size.
        if (slot + 1 != objects.size()) {
            objects[slot] = std::move(objects.back());
            objects[slot]->engineSlot = slot;
        }
        objects.pop_back();
        // Freed only once the list is whole again, so code run by the destructor sees valid slots.
        owned.reset();
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed) return;
    if (c->onEnableCalled) {
        c->onEnableCalled = false;
        Guarded("OnDisable", c->Name(), [c] { c->OnDisable(); });
    }
    c->destroyed = true;
    scheduler.StopAll(c);
    if (c->awakened) Guarded("OnDestroy", c->Name(), [c] { c->OnDestroy(); });
    c->RunWhenDestroyed();
    c->Kill();
    if (c->awakened && c->liveSlot < live.size() && live[c->liveSlot] == c) live[c->liveSlot] = nullptr;
    auto& list = c->owner->components;
    // Erasing frees the component, so it has to be the last step.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::SweepRoots() const {
    // Gone roots are compared by address and never read. A new object may reuse a freed address,
    // so RootList sweeps before a new root is added.
    std::sort(goneRoots.begin(), goneRoots.end(), std::less<const GameObject*>());
    std::erase_if(roots, [this](GameObject* o) {
        return std::binary_search(goneRoots.begin(), goneRoots.end(), o, std::less<const GameObject*>());
    });
    goneRoots.clear();
}

void Engine::CompactLive() {
    // Survivors keep their order of awakening: from A, null, B, the last moves from place 2 to 1,
    // and its liveSlot must follow.
    std::erase(live, nullptr);
    for (size_t i = 0; i < live.size(); ++i) live[i]->liveSlot = i;
}

void Engine::DestroySceneObjects() {
    // A copy, because destroying a root causes the list itself to be swept at its next read.
    auto snapshot = Roots();
    for (GameObject* o : snapshot)
        if (!o->kept) DestroyNow(o);
}

void Engine::Pause() {
    Guarded("a pause hook", "the engine", [this] { paused.Raise(); });
}

}  // namespace globe
