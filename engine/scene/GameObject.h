#pragma once
// Scene objects: a named node of the hierarchy with a transform and components.
// The engine owns every object; code holds raw pointers for the moment or Refs for longer.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

class Scene;

class GameObject : public Object {
public:
    // Creates a shown object in the active scene, under `parent` if given. `rect` gives it a
    // rect transform (for UI) instead of a plain transform.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }

    bool ActiveSelf() const { return activeSelf; }
    // Shown itself and all of its ancestors.
    bool ActiveInHierarchy() const;
    // Showing awakens components that never were and enables them; hiding disables them and ends the
    // frame tasks of every component below.
    void SetActive(bool value);

    Transform* transform() const { return transformComponent; }
    RectTransform* rectTransform() const;
    GameObject* Parent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), &typeid(T));
        return raw;
    }
    // Adds a component of a registered class by its name; null (and a log line) if unknown.
    Component* AddComponent(std::string_view className);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; hidden ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : ChildTransforms())
            if (auto* t = ObjectOf(child)->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeHidden);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the message handler `method` of every component here that registered one, with `arg`.
    // Returns false (and logs) when no component has it.
    bool SendMessage(std::string_view method, const std::string& arg = {});

    // Finds a shown object by name, or by a path "Root/Child/Grandchild" from a root object.
    static GameObject* Find(std::string_view nameOrPath);
    // Like Find, hidden objects included.
    static GameObject* FindIncludingHidden(std::string_view nameOrPath);

    // Keeps this object (moved to the root if needed) when a scene is loaded.
    void KeepAcrossSceneLoads();
    bool KeptAcrossSceneLoads() const { return kept; }

    // Destruction happens at the end of the frame; references read as none from then on.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys after `seconds` of game time (at the end of the frame in which they have passed).
    static void Destroy(GameObject* object, float seconds);
    // Destroys at once. Not for use on an object whose component is running right now.
    static void DestroyImmediate(GameObject* object);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    explicit GameObject(std::string name);
    // Out of line so that this header does not need Transform complete.
    const std::vector<Transform*>& ChildTransforms() const;
    static GameObject* ObjectOf(Transform* t);
    void Attach(std::unique_ptr<Component> c, const std::type_info* type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : ChildTransforms()) ObjectOf(child)->CollectInChildren<T>(out, includeHidden);
    }
    // Runs Awake/OnEnable or OnDisable down the hierarchy after a change of shown state.
    void PropagateActive(bool wasActive, bool isActive);

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool kept = false;
    size_t engineSlot = 0;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

inline Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

}  // namespace globe

namespace globe {

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeHidden) const {
    return owner ? owner->GetComponentInChildren<T>(includeHidden) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner ? owner->GetComponentInParent<T>() : nullptr;
}

}  // namespace globe
