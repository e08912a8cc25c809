#include "app/shows/DollAnimatorEvent.h"

namespace globe::app {

void DollAnimatorEvent::Bind(ClassBinder<DollAnimatorEvent>& b) {
    b.Field("MyTargetDoll", &DollAnimatorEvent::MyTargetDoll)
        .Field("MethodName", &DollAnimatorEvent::MethodName)
        .Message("EventAnimator", &DollAnimatorEvent::EventAnimator);
}

void DollAnimatorEvent::EventAnimator() {
    GameObject* target = MyTargetDoll.Get();
    if (!target) return;
    // Asked first, so that a doll without the receiver stays quiet instead of logging a warning.
    for (const auto& c : target->Components())
        if (c->Class() && c->Class()->FindMessage(MethodName)) {
            target->SendMessage(MethodName);
            return;
        }
}

GLOBE_COMPONENT(DollAnimatorEvent);

}  // namespace globe::app
