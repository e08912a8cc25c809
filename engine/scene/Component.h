#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle.
//
// Order for one component: Awake (when created on a shown object, or when its object is first shown),
// OnEnable (each time it becomes enabled on a shown object), Start (once, before its first Update),
// Update (each frame), LateUpdate (each frame, after every Update and frame task), OnDisable (each time it
// stops being enabled and shown), OnDestroy (once, if it was awakened). A component on an object that was
// created hidden is not awakened until the object is first shown.
#include "engine/scene/FrameTask.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace globe {

class GameObject;
class Transform;
class RectTransform;
class Collider2D;
struct ClassInfo;
template <class T>
class ClassBinder;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    RectTransform* rectTransform() const;
    const std::string& Name() const;

    // A disabled component gets no Update, LateUpdate or Start; its frame tasks go on.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Frame tasks owned by this component. The name lets StopCoroutine find them again.
    int StartCoroutine(FrameTask task) { return StartCoroutine("", std::move(task)); }
    int StartCoroutine(std::string name, FrameTask task);
    void StopCoroutine(const std::string& name);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Runs `fn` once after `seconds` of game time, in the frame-task phase, unless this component is
    // destroyed first or CancelInvoke is called. Unlike a frame task it is not ended by hiding.
    void Invoke(std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Whether this component is still there, for its member Tasks (engine/core/Task.h): they end quietly
    // when they resume after it was destroyed.
    std::function<bool()> TaskLifetime();

    // Runs `fn` once as this component is destroyed, right after its OnDestroy (at once if it already
    // was): what a listener tied to the component's life uses to leave its event.
    void WhenDestroyed(std::function<void()> fn);

    // The registered class of this component (null for classes that never registered).
    const ClassInfo* Class() const { return classInfo; }
    std::string ClassName() const;

    // 2-D overlaps (Physics2D): called on every enabled component of both objects when a pair of 2-D
    // colliders, at least one a trigger, starts or stops overlapping; `other` is the collider of the
    // other object.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A class without Update or LateUpdate clears these so the frame loop skips it.
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;

private:
    friend class GameObject;
    friend class Engine;

    void RunWhenDestroyed();

    GameObject* owner = nullptr;
    const ClassInfo* classInfo = nullptr;
    std::vector<std::function<void()>> whenDestroyed;
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool onEnableCalled = false;  // between OnEnable and OnDisable
    bool destroyed = false;
    size_t liveSlot = 0;  // place in the engine's list of awakened components
};

}  // namespace globe

// Brings in GameObject, which defines the template members above.
#include "engine/scene/GameObject.h"
