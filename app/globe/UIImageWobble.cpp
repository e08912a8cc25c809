/*
 * Swings an element back and forth at constant speed. Start falls back to the object's own rect
 * transform and records its position and size, the centre for the up-and-down movement; rotation
 * swings around zero instead. MovePingpong holds the current direction and flips once a limit has
 * been passed.
 */
#include "app/globe/UIImageWobble.h"

#include "engine/core/Time.h"

namespace globe::app {

void UIImageWobble::Bind(ClassBinder<UIImageWobble>& b) {
    b.Field("UIElementRectTransform", &UIImageWobble::UIElementRectTransform)
        .Field("TheOffsetValue", &UIImageWobble::TheOffsetValue)
        .Field("MoveValue", &UIImageWobble::MoveValue)
        .Field("MoveTime", &UIImageWobble::MoveTime)
        .Field("MovePingpong", &UIImageWobble::MovePingpong)
        .Field("IsRotate", &UIImageWobble::IsRotate);
}

void UIImageWobble::Start() {
    if (!UIElementRectTransform) UIElementRectTransform = rectTransform();
    if (auto* rt = UIElementRectTransform.Get()) {
        UIDefaultAnchoredPosition = rt->AnchoredPosition();
        UIDefaultSizeDelta = rt->SizeDelta();
    }
}

void UIImageWobble::Update() {
    RectTransform* rt = UIElementRectTransform.Get();
    if (!rt || MoveTime <= 0) return;
    // A sweep covers twice MoveValue: a MoveValue of 10 and a MoveTime of 0.5 give 40 units per
    // second.
    float step = Time::DeltaTime() * (MoveValue / MoveTime * 2);
    if (IsRotate) {
        float z = rt->LocalEulerAngles().z;
        if (MovePingpong) {
            TheOffsetValue -= step;
            // Angles read back as 0 to 360. With MoveValue 10, an angle of -11 reads as 349, which
            // is below 350, so the swing turns; the test against 180 keeps small positive angles
            // from matching.
            if (z < 360 - MoveValue && z > 180) MovePingpong = false;
        } else {
            TheOffsetValue += step;
            if (z > MoveValue && z < 180) MovePingpong = true;
        }
        rt->SetLocalEulerAngles({0, 0, TheOffsetValue});
        return;
    }
    // Here TheOffsetValue is just this frame's step, while in the rotating branch it is the summed
    // angle.
    TheOffsetValue = MovePingpong ? step : -step;
    float y = rt->AnchoredPosition().y;
    if (MovePingpong && y > UIDefaultAnchoredPosition.y + MoveValue) MovePingpong = false;
    else if (!MovePingpong && y < UIDefaultAnchoredPosition.y - MoveValue) MovePingpong = true;
    rt->SetAnchoredPosition({UIDefaultAnchoredPosition.x, y + TheOffsetValue});
    rt->SetSizeDelta(UIDefaultSizeDelta);
}

GLOBE_COMPONENT(UIImageWobble);

}  // namespace globe::app

