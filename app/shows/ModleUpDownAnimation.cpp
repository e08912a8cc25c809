/*
 * Moves the object by a signed step each frame and flips MovePingpong when it passes a limit
 * measured from `startY`, which Start() records first.
 */
#include "app/shows/ModleUpDownAnimation.h"

#include "engine/core/Time.h"

namespace globe::app {

void ModleUpDownAnimation::Bind(ClassBinder<ModleUpDownAnimation>& b) {
    b.Field("UIElementRectTransform", &ModleUpDownAnimation::UIElementRectTransform)
        .Field("UIDefaultAnchoredPosition", &ModleUpDownAnimation::UIDefaultAnchoredPosition)
        .Field("TheOffsetValue", &ModleUpDownAnimation::TheOffsetValue)
        .Field("MoveValue", &ModleUpDownAnimation::MoveValue)
        .Field("MoveTime", &ModleUpDownAnimation::MoveTime)
        .Field("MovePingpong", &ModleUpDownAnimation::MovePingpong);
}

void ModleUpDownAnimation::Start() {
    startY = transform()->LocalPosition().y;
    // Only recorded here; the bobbing moves this component's own object.
    if (auto* r = UIElementRectTransform.Get()) UIDefaultAnchoredPosition = r->AnchoredPosition();
}

void ModleUpDownAnimation::Update() {
    // Also keeps the division below from meeting a zero.
    if (MoveTime <= 0) return;
    Transform* t = transform();
    Vector3 p = t->LocalPosition();
    // With MoveValue 0.05 and MoveTime 1 the speed is 0.1 per second, so the span from -0.05 to
    // 0.05 takes about 1 s.
    const float step = Time::DeltaTime() * 2 * MoveValue / MoveTime;
    p.y += MovePingpong ? step : -step;
    t->SetLocalPosition(p);
    if (p.y > startY + MoveValue) MovePingpong = false;
    if (p.y < startY - MoveValue) MovePingpong = true;
    TheOffsetValue = p.y - startY;
}

GLOBE_COMPONENT(ModleUpDownAnimation);

}  // namespace globe::app
