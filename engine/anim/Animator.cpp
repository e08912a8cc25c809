/*
 * Drives a state machine over an AnimatorController: Step takes a transition or else advances the
 * current state's time, samples its clip and sends the events crossed. Enter is the one way into a
 * state, shared by SetController, Play and TakeTransition. The public controller field may be
 * assigned directly, so Awake, Play and Step compare it with the entered pointer and run
 * SetController when they differ.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace globe {

void Animator::Bind(ClassBinder<Animator>& b) {
    b.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::Awake() {
    if (controller && entered != controller.get()) SetController(controller);
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    entered = controller.get();
    current.clear();
    stateTime = 0;
    values.clear();
    if (!controller) return;
    // A copy, so SetBool changes this Animator alone and leaves a shared controller's defaults
    // intact.
    values = controller->parameters;
    const AnimatorState* first = controller->FindState(controller->defaultState);
    if (!first && !controller->states.empty()) first = &controller->states.front();
    if (first) Enter(*first);
}

void Animator::SetBool(const std::string& name, bool value) {
    // Names the controller didn't declare are ignored, not added.
    if (auto it = values.find(name); it != values.end()) it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = values.find(name);
    return it != values.end() && it->second;
}

void Animator::Play(const std::string& stateName) {
    if (controller && entered != controller.get()) SetController(controller);
    const AnimatorState* state = controller ? controller->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning("Animator of {}: no state {}", Name(), stateName);
        return;
    }
    Enter(*state);
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = controller ? controller->FindState(current) : nullptr;
    if (!s) return 0;
    float len = s->clip.Length();
    return len > 0 ? stateTime / len : 1;
}

void Animator::Enter(const AnimatorState& state) {
    current = state.name;
    stateTime = 0;
    state.clip.Sample(transform(), 0);
}

bool Animator::TakeTransition() {
    for (const auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != current) continue;
        // Without this, a state whose condition stays true would restart itself on each step.
        if (t.to == current) continue;
        // An unknown parameter reads false, so it satisfies a transition whose value is false.
        if (GetBool(t.parameter) != t.value) continue;
        if (const AnimatorState* s = controller->FindState(t.to)) {
            Enter(*s);
            return true;
        }
    }
    return false;
}

void Animator::Step(float seconds) {
    if (!controller) return;
    if (entered != controller.get()) SetController(controller);
    // Entering uses up the whole step: the new state stays at time 0, and a chain of two
    // transitions needs two steps.
    if (TakeTransition()) return;
    const AnimatorState* s = controller->FindState(current);
    if (!s) return;
    const float before = stateTime;
    // Never wrapped, even for a looping clip, because EventsBetween needs the running time: after
    // 5 s of a 2 s loop, NormalizedTime is 2.5.
    stateTime += seconds * speed * s->speed;
    s->clip.Sample(transform(), stateTime);
    if (s->clip.events.empty()) return;
    // A handler that enters another state ends the old state's events.
    const std::string state = current;
    for (const AnimationEvent* e : s->clip.EventsBetween(before, stateTime)) {
        // Copied so the name stays valid while the handler runs, even if that handler replaces the
        // controller owning the event.
        const std::string function = e->function;
        gameObject()->SendMessage(function);
        if (current != state) break;
    }
}

void Animator::Update() { Step(Time::DeltaTime()); }

GLOBE_COMPONENT(Animator);

}  // namespace globe

