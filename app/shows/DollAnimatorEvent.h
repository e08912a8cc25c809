#pragma once
// Forwards an animation event: EventAnimator() sends the message `MethodName` to `MyTargetDoll`. A
// target without a receiver for it, or no target, is fine: nothing happens.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class DollAnimatorEvent : public Component {
public:
    Ref<GameObject> MyTargetDoll;
    std::string MethodName;

    void EventAnimator();

    static void Bind(ClassBinder<DollAnimatorEvent>& b);
    DollAnimatorEvent() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
