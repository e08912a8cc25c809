#pragma once
// The shared motion of the four tweens: `offset` (target minus the start value) is spread linearly over
// `time` seconds of game time; when the time is up the value is set to exactly `target` and the tween
// removes itself. A time of 0 or less places the value at the target at once.
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class Tween : public Component {
public:
    Vector3 target;
    Vector3 offset;
    float time = 0;

protected:
    virtual Vector3 Read() const = 0;
    virtual void Write(const Vector3& value) = 0;

    // Records the target, computes the offset from the current value and schedules the end.
    void Set(const Vector3& toValue, float seconds);
    void Update() override;
    void Finish();
};

}  // namespace globe::app
