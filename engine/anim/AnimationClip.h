#pragma once
// A clip of keyframed transforms: for objects named by a path below the animated object ("" is the
// object itself, "Arm/Hand" a descendant), curves of local position, rotation (Euler degrees) and scale,
// each a list of keys in time order, interpolated linearly and held before the first and after the last
// key. A curve without keys leaves that property alone; a path that names no object is skipped.
#include "engine/core/Vector.h"

#include <string>
#include <vector>

namespace globe {

class Transform;

struct Keyframe3 {
    float time = 0;
    Vector3 value;
};

// A call at a moment of a clip: the message `function` sent to the animated object (SendMessage) when the
// clip's playing time passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct TransformCurve {
    std::string path;
    std::vector<Keyframe3> position;
    std::vector<Keyframe3> rotation;
    std::vector<Keyframe3> scale;
};

class AnimationClip {
public:
    std::string name;
    // Seconds; 0 takes the last key of any curve.
    float length = 0;
    bool loop = false;
    std::vector<TransformCurve> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
    // Poses the objects below `root` at `time` seconds (wrapped when looping, else clamped to 0..Length).
    void Sample(Transform* root, float time) const;
    // The value of a key list at `time`; `fallback` for an empty list.
    static Vector3 Evaluate(const std::vector<Keyframe3>& keys, float time, const Vector3& fallback);
    // The events met while the playing time goes from `from` (included) to `to` (excluded), in order; a
    // looping clip meets its events once a turn, a non-looping one once at most.
    std::vector<const AnimationEvent*> EventsBetween(float from, float to) const;
};

}  // namespace globe
