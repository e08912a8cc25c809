/*
 * Switches between waiting and flying through `flyControl`: Update() polls the animator while
 * waiting, then moves the target each frame until `myTime` reaches `timeFly`.
 */
#include "app/shows/InsectFly.h"

#include "engine/core/Time.h"

namespace globe::app {

void InsectFly::Bind(ClassBinder<InsectFly>& b) {
    b.Field("objTransform", &InsectFly::objTransform)
        .Field("speedFly", &InsectFly::speedFly)
        .Field("timeFly", &InsectFly::timeFly)
        .Field("anim", &InsectFly::anim)
        .Field("animDefaultName", &InsectFly::animDefaultName);
}

void InsectFly::Start() {
    // With no target set, the component flies its own object.
    if (!objTransform) objTransform = transform();
    objPoint = objTransform->LocalPosition();
    objRoutate = objTransform->LocalEulerAngles();
}

void InsectFly::Update() {
    Transform* t = objTransform.Get();
    if (!t) return;
    if (!flyControl) {
        Animator* a = anim.Get();
        if (!a || a->CurrentStateName() != animDefaultName) return;
        flyControl = true;
        myTime = 0;
    }
    const float dt = Time::DeltaTime();
    myTime += dt;
    if (myTime >= timeFly) {
        flyControl = false;
        // Frame times vary, so the rise and the descent need not cancel exactly; restoring the
        // pose keeps errors from adding up over many flights.
        t->SetLocalPosition(objPoint);
        t->SetLocalEulerAngles(objRoutate);
        return;
    }
    // With speedFly 0.1 and timeFly 2 the insect climbs about 0.1 units in the first second.
    t->Translate(Vector3(0, myTime <= timeFly / 2 ? dt * speedFly : -dt * speedFly, 0), Space::Self);
}

GLOBE_COMPONENT(InsectFly);

}  // namespace globe::app
