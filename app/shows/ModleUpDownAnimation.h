#pragma once
// Bobs its object up and down: each frame its local y moves by frame time x 2 x MoveValue / MoveTime,
// upwards while MovePingpong is true; it turns down once above its first y + MoveValue and up once below
// its first y - MoveValue. A MoveTime of 0 or less holds it still.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace globe::app {

class ModleUpDownAnimation : public Component {
public:
    Ref<RectTransform> UIElementRectTransform;
    Vector2 UIDefaultAnchoredPosition;
    float TheOffsetValue = 0;
    float MoveValue = 0.05f;
    float MoveTime = 1;
    bool MovePingpong = true;

    static void Bind(ClassBinder<ModleUpDownAnimation>& b);
    ModleUpDownAnimation() { wantsLateUpdate = false; }

protected:
    void Start() override;
    void Update() override;

private:
    float startY = 0;
};

}  // namespace globe::app
