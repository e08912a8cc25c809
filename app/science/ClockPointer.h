#pragma once
// A clock hand in a lesson model: turns about its own z axis at `Speed` degrees per second of game time.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class ClockPointer : public Component {
public:
    float Speed = 0;

    ClockPointer() { wantsLateUpdate = false; }
    static void Bind(ClassBinder<ClockPointer>& b);

protected:
    void Update() override;
};

}  // namespace globe::app
