/*
 * Carries out lookup, show and hide changes, component attachment, messaging and destruction
 * requests for scene nodes, with the current engine doing the lifecycle work. Creation, attachment
 * and activation go through E() and need a current engine, while lookups and destruction requests
 * check for one first. Both ways of adding a component end in Attach, which stores it before
 * telling the engine. A change of shown state starts in SetActive and runs down the tree through
 * PropagateActive, with each object's components handled before its children.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"

namespace globe {
namespace {

// Dereferences the current engine without a check, so a caller must know that one exists.
Engine& E() { return *Engine::Current(); }

// Splits at the first slash: "A/B/C" returns "A" and leaves "B/C" in rest, while "A" returns "A"
// and leaves rest empty. Both results are views into the caller's text and must not outlive it.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

GameObject* FindImpl(std::string_view nameOrPath, bool includeHidden) {
    Engine* engine = Engine::Current();
    if (!engine || nameOrPath.empty()) return nullptr;
    bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view rest;
        std::string_view rootName = FirstSegment(nameOrPath, rest);
        for (GameObject* root : engine->Roots()) {
            // Roots may share a name, so one that lacks the rest of the path does not end the
            // search; the next root of that name is tried.
            if (root->Name() != rootName || root->MarkedForDestruction()) continue;
            Transform* t = root->transform()->Find(rest);
            if (t && (includeHidden || t->gameObject()->ActiveInHierarchy())) return t->gameObject();
        }
        return nullptr;
    }
    // A plain name: the first match in hierarchy order.
    std::vector<Transform*> stack;
    // Pushed in reverse because the stack pops from the back: roots A, B go in as B, A, so A and
    // its whole subtree are visited before B. Children are pushed the same way below.
    for (auto it = engine->Roots().rbegin(); it != engine->Roots().rend(); ++it)
        stack.push_back((*it)->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        // Skipping here drops the whole subtree, since its children are never pushed. That is why
        // ActiveSelf is enough: every ancestor of a popped object has already passed this test.
        if (!includeHidden && !o->ActiveSelf()) continue;
        // An object marked for destruction is not returned, but its children are still searched.
        if (o->Name() == nameOrPath && !o->MarkedForDestruction()) return o;
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

const std::vector<Transform*>& GameObject::ChildTransforms() const { return transformComponent->Children(); }

GameObject* GameObject::ObjectOf(Transform* t) { return t->gameObject(); }

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    return E().NewObject(std::move(name), parent, rect);
}

// Null when the object has a plain transform.
RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transformComponent); }

GameObject* GameObject::Parent() const {
    Transform* p = transformComponent ? transformComponent->Parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (!o->activeSelf) return false;
    return true;
}

// Compares the shown state in the hierarchy before and after the flag changes. Under a hidden
// parent both are false, so only the flag is stored and no component is activated or deactivated;
// the new flag takes effect when the parent is shown.
void GameObject::SetActive(bool value) {
    if (value == activeSelf) return;
    bool was = ActiveInHierarchy();
    activeSelf = value;
    bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(was, now);
}

void GameObject::PropagateActive(bool wasActive, bool isActive) {
    if (wasActive == isActive) return;
    // Children that are hidden themselves do not change.
    if (isActive) {
        // Loops by index and rereads the size because a component's callback may add another one,
        // and the growing vector would invalidate iterators. A component added that way is reached
        // by this loop too.
        for (size_t i = 0; i < components.size(); ++i) E().Activate(components[i].get());
    } else {
        for (size_t i = 0; i < components.size(); ++i) E().Deactivate(components[i].get());
    }
    // A copy, because callbacks further down may add or move children and so change the live list
    // during the walk.
    auto children = transformComponent->Children();
    for (Transform* child : children) {
        GameObject* o = child->gameObject();
        if (o->activeSelf) o->PropagateActive(wasActive, isActive);
    }
}

// Takes ownership of the component. The owner, the class info and the place in the list are set
// before the engine hears of it, so whatever the engine runs on it can already reach its object
// and siblings.
void GameObject::Attach(std::unique_ptr<Component> c, const std::type_info* type) {
    c->owner = this;
    // Fills in the class info only if the caller has not; AddComponent by name sets it beforehand
    // and passes a null type. SendMessage passes over a component whose class info stays null.
    if (!c->classInfo && type) c->classInfo = ComponentRegistry::Find(*type);
    Component* raw = c.get();
    components.push_back(std::move(c));
    E().ComponentAttached(raw);
}

Component* GameObject::AddComponent(std::string_view className) {
    const ClassInfo* info = ComponentRegistry::Find(className);
    if (!info) {
        Log::Error("no component class named {}", className);
        return nullptr;
    }
    auto c = info->create();
    c->classInfo = info;
    Component* raw = c.get();
    Attach(std::move(c), nullptr);
    return raw;
}

// Delivers to every component that has the method, not just the first, and returns true if at
// least one did. Components added by a handler during the call do not get this message.
bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
    bool handled = false;
    // Handlers may add or destroy components; walk a snapshot of references.
    std::vector<Ref<Component>> targets;
    for (auto& c : components) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // The reference reads as null if an earlier handler destroyed this component.
        if (!c || !c->Class()) continue;
        if (const MessageInfo* m = c->Class()->FindMessage(method)) {
            m->call(*c, arg);
            handled = true;
        }
    }
    if (!handled) Log::Warning("SendMessage {} has no receiver on {}", method, name);
    return handled;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return FindImpl(nameOrPath, false); }

GameObject* GameObject::FindIncludingHidden(std::string_view nameOrPath) { return FindImpl(nameOrPath, true); }

void GameObject::KeepAcrossSceneLoads() {
    if (Parent()) transformComponent->SetParent(nullptr, true);
    kept = true;
}

// Like the other destruction calls below, ignores null and does nothing without a current engine,
// so E() is not reached when there is none.
void GameObject::Destroy(GameObject* object) {
    if (object && Engine::Current()) E().MarkForDestruction(object);
}

void GameObject::Destroy(GameObject* object, float seconds) {
    if (object && Engine::Current()) E().DestroyLater(object, seconds);
}

void GameObject::Destroy(Component* component) {
    if (component && Engine::Current()) E().MarkForDestruction(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object && Engine::Current()) E().DestroyNow(object);
}

}  // namespace globe
