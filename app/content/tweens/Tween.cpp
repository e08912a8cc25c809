/*
 * Set measures the offset and schedules Finish; Update adds each frame's share.
 */
#include "app/content/tweens/Tween.h"

#include "engine/core/Time.h"

namespace globe::app {

void Tween::Set(const Vector3& toValue, float seconds) {
    target = toValue;
    offset = target - Read();
    time = seconds;
    if (time <= 0) {
        Finish();
        return;
    }
    Invoke("Finish", time, [this] { Finish(); });
}

void Tween::Update() {
    if (time <= 0) return;
    // Offset 10 over 2 seconds: a 0.1 second frame adds 0.5.
    Write(Read() + offset * (Time::DeltaTime() / time));
}

void Tween::Finish() {
    Write(target);
    time = 0;
    GameObject::Destroy(this);
}

}  // namespace globe::app
