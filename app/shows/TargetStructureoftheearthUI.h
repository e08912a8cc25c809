#pragma once
// The layer labels of the earth-structure model (template "TargetStructureoftheearthUI"): while
// `showIcons` is on, label i of `RectTrans` follows point i of `trans` through the detail camera
// (ScreenLabels.h). It takes its canvas before its first frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace globe::app {

class TargetStructureoftheearthUI : public Component {
public:
    Ref<Canvas> canvas;
    float distance = 0;
    float ScaleOfDistance = 1;
    std::vector<Ref<RectTransform>> RectTrans;
    std::vector<Ref<Transform>> trans;
    bool showIcons = false;

    void SetTrans(std::vector<Ref<Transform>> t);

    static void Bind(ClassBinder<TargetStructureoftheearthUI>& b);
    TargetStructureoftheearthUI() { wantsUpdate = false; }

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace globe::app
