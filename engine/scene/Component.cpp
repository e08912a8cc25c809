/*
 * Passes a component's requests for enabling, frame tasks and timed calls to the running engine,
 * which keeps that state for it. With no engine running, those requests do nothing and the queries
 * answer false or zero. The class itself holds only its flags and the callbacks to run at its
 * destruction, which the engine's teardown or, failing that, the destructor sets off.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"

#include <typeinfo>

namespace globe {

Component::~Component() { RunWhenDestroyed(); }

void Component::WhenDestroyed(std::function<void()> fn) {
    if (destroyed)
        fn();
    else
        whenDestroyed.push_back(std::move(fn));
}

std::function<bool()> Component::TaskLifetime() {
    // The check captures a Ref rather than the bare pointer, so it can still be asked once the
    // component is gone.
    return [self = Ref<Component>(this)] { return static_cast<bool>(self); };
}

void Component::RunWhenDestroyed() {
    // Taking the list out first leaves nothing for the destructor when the engine's teardown has
    // already run it, so each callback runs once.
    auto calls = std::move(whenDestroyed);
    whenDestroyed.clear();
    for (auto& fn : calls) fn();
}

RectTransform* Component::rectTransform() const { return owner ? owner->rectTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return owner ? owner->Name() : none;
}

void Component::SetEnabled(bool value) {
    // Setting the same value again must not reach the engine as a change.
    if (enabled == value) return;
    enabled = value;
    if (Engine* e = Engine::Current()) e->ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->ActiveInHierarchy();
}

int Component::StartCoroutine(std::string name, FrameTask task) {
    Engine* e = Engine::Current();
    if (!e || destroyed || !owner || !owner->ActiveInHierarchy()) return 0;  // hidden objects run none
    return e->Scheduler().Start(this, std::move(name), std::move(task));
}

void Component::StopCoroutine(const std::string& name) {
    if (Engine* e = Engine::Current()) e->Scheduler().StopNamed(this, name);
}

void Component::StopCoroutine(int id) {
    if (Engine* e = Engine::Current()) e->Scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->Scheduler().StopAll(this);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> fn) {
    if (Engine* e = Engine::Current(); e && !destroyed) e->AddInvoke(this, std::move(name), seconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    if (Engine* e = Engine::Current()) e->CancelInvoke(this, &name);
}

void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->CancelInvoke(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    Engine* e = Engine::Current();
    return e && e->IsInvoking(this, name);
}

// The fallback name's spelling depends on the compiler, so it suits messages rather than lookups.
std::string Component::ClassName() const { return classInfo ? classInfo->name : typeid(*this).name(); }

}  // namespace globe
