#pragma once
// An insect that takes short flights: whenever it is not flying and its animator's current state is
// `animDefaultName`, it flies for `timeFly` seconds, rising along its own y axis at `speedFly` per
// second for the first half and sinking back for the second, then snaps back to where it started (the
// local position and angles it had before its first frame).
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class InsectFly : public Component {
public:
    Ref<Transform> objTransform;
    Vector3 objPoint;
    Vector3 objRoutate;
    float speedFly = 0.1f;
    float timeFly = 2;
    float myTime = 0;
    bool flyControl = false;
    Ref<Animator> anim;
    std::string animDefaultName = "idle";

    static void Bind(ClassBinder<InsectFly>& b);
    InsectFly() { wantsLateUpdate = false; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace globe::app
