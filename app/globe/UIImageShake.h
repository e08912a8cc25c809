#pragma once
// Pulses its element by ±3 % (20 radians per second) during the first second of every three, resting at
// the last scale for the other two; ChangeState(false) stops it, ChangeState(true) restarts it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class UIImageShake : public Component {
public:
    float r = 0;
    bool anim = true;
    float time = 0;

    // Restarts the phase and the clock, allows (or stops) the pulse and plays the effect "BookState".
    void ChangeState(bool b);

    static void Bind(ClassBinder<UIImageShake>& b);
    UIImageShake() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
