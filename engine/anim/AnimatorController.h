#pragma once
// The states, boolean parameters and transitions of an Animator. A resource of kind
// "AnimatorController" read from ".controller" files, JSON:
//   {"parameters": {"open": false},
//    "defaultState": "idle",
//    "states": [{"name": "idle", "speed": 1,
//                "clip": {"length": 2, "loop": true,
//                         "curves": [{"path": "Lid", "rotation": [[0, [0, 0, 0]], [2, [0, 90, 0]]]}]}}],
//    "transitions": [{"from": "idle", "to": "pose", "parameter": "open", "value": true}]}
// "from": "Any" (or absent) leaves any state but the target itself. A key is [time, [x, y, z]]. A clip
// may hold "events": [[time, "Function"], ...], messages sent to the animated object as it plays.
// Pieces of the wrong shape are skipped with one log line each; text that is not a JSON object reads as
// null (logged).
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Resources.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

struct AnimatorTransition {
    std::string from;  // empty: any state
    std::string to;
    std::string parameter;
    bool value = true;
};

class AnimatorController : public Resource {
public:
    static constexpr const char* Kind = "AnimatorController";
    std::map<std::string, bool> parameters;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Null for an unknown name.
    const AnimatorState* FindState(std::string_view name) const;
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json, std::string_view nameHint);
};

void RegisterAnimatorControllerKind();

}  // namespace globe
