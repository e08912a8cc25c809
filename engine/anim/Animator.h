#pragma once
// Plays the states of an AnimatorController on its object and the objects below it. It starts in the
// controller's default state; each frame it first takes the first transition whose parameter has its
// value (from the current state, or from any state), then advances the state's clip by the frame time
// times the state's speed and poses the objects. A non-looping clip holds its last pose.
// Without a controller, or for an unknown state or parameter name, calls do nothing (a log line for
// Play); GetBool reads false for an unknown parameter. The clip's events are sent to the object as the
// state's time passes them (a state entered at 0 sends its events at 0 with its first step).
#include "engine/anim/AnimatorController.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <map>
#include <memory>
#include <string>

namespace globe {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    // Sets the controller and enters its default state with its parameters' defaults.
    void SetController(std::shared_ptr<AnimatorController> c);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Enters the state from its start and poses its first frame at once.
    void Play(const std::string& stateName);
    // Empty when no state is playing.
    const std::string& CurrentStateName() const { return current; }
    float StateTime() const { return stateTime; }
    // The state's time over its clip's length (1 and more once a non-looping clip has ended).
    float NormalizedTime() const;
    // Advances by `seconds` as a frame would.
    void Step(float seconds);

    static void Bind(ClassBinder<Animator>& b);

    Animator() { wantsLateUpdate = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Enter(const AnimatorState& state);
    bool TakeTransition();
    std::map<std::string, bool> values;
    std::string current;
    float stateTime = 0;
    const AnimatorController* entered = nullptr;
};

}  // namespace globe
