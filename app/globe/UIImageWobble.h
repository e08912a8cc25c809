#pragma once
// Swings its UI element to draw attention: rotating between about -MoveValue and +MoveValue degrees
// (IsRotate), or moving up and down by MoveValue units around its first position; one sweep across the
// full range takes MoveTime seconds. A MoveTime of 0 or less leaves the element still. Without a rect
// transform it does nothing.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace globe::app {

class UIImageWobble : public Component {
public:
    Ref<RectTransform> UIElementRectTransform;
    Vector2 UIDefaultAnchoredPosition;
    Vector2 UIDefaultSizeDelta;
    float TheOffsetValue = 0;
    float MoveValue = 0;
    float MoveTime = 1;
    bool MovePingpong = false;
    bool IsRotate = false;

    static void Bind(ClassBinder<UIImageWobble>& b);
    UIImageWobble() { wantsLateUpdate = false; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace globe::app
