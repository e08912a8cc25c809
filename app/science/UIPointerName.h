#pragma once
// The screen label of a marked part of a lesson model: a name box joined to the point by a line. It
// follows the point every frame and, every half second while shown, leans to the side of the point away
// from the model's centre (name box at x = 320 with the line as drawn, or at -320 with it mirrored). A
// label whose point or centre is gone keeps its last place and side. Labels of neighbouring points
// would cover each other: a label whose name box meets the box of a label shown before it moves its box
// up or down, the line slanting to reach it. Nor does a box stand over a part of the model or the lesson's
// text panel where another place is free: it moves up or down, or over to the side towards the centre.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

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
    // How far the name box stands above (or below) the point, in UI units: 0 unless moved clear.
    float Lift() const { return lift; }

    static void Bind(ClassBinder<UIPointerName>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Area {
        Vector2 low, high;
    };
    FrameTask ICheckUIDirection();
    // The side the name box stands on: away from the centre unless moved clear of the model.
    bool Side() const { return right != flipped; }
    // The model's parts and the lesson's text panel on screen, in the same units as the labels' places.
    const std::vector<Area>& Pictures() const;
    // The name box's centre relative to the label's point, with a lift of `up`.
    Vector2 BoxCentre(float up) const;
    // Moves the name box clear of the boxes of the labels shown before this one.
    void Declutter();
    void PlaceBox();

    static inline std::vector<Ref<UIPointerName>> shown;
    bool right = true;
    bool flipped = false;
    float lift = 0;
};

}  // namespace globe::app
