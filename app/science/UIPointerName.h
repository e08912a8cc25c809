#pragma once
// The screen label of a marked part of a lesson model: a name box joined to the point by a line. It
// follows the point every frame and, every half second while shown, leans to the side of the point away
// from the model's centre (name box at x = 320 with the line as drawn, or at -320 with it mirrored). A
// label whose point or centre is gone keeps its last place and side.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace globe::app {

class UIPointerName : public Component {
public:
    Ref<Text> TextName;
    Ref<Transform> TransformLine;
    Ref<RectTransform> RectTransformName;
    Ref<Transform> point;
    Ref<Transform> center;
    Ref<RectTransform> m_RectTransform;
    std::function<void()> ActionButtonClick;

    UIPointerName() { wantsUpdate = false; }
    // A label from the template "UIPointerName"; null without the template.
    static UIPointerName* Create(const std::string& name, std::function<void()> action, Transform* point,
                                 Transform* center);
    void SetInfo(const std::string& name, std::function<void()> action, Transform* point, Transform* center);
    void CheckUIDirection();
    void Direction(bool right);
    void ButtonClick();

    static void Bind(ClassBinder<UIPointerName>& b);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    FrameTask ICheckUIDirection();
};

}  // namespace globe::app
