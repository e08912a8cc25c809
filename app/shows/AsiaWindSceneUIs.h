#pragma once
// The labels of the monsoon show (template "Nature_Wind"): the cold-air and warm-air captions and
// labels that follow points of the model through the detail camera while `showIcons` is on
// (ScreenLabels.h). Before its first frame it takes its canvas and writes "冷空气" and "暖空气" into
// the two captions, in every UI language.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <vector>

namespace globe::app {

class AsiaWindSceneUIs : public Component {
public:
    Ref<Text> ColdText;
    Ref<Text> HotText;
    Ref<Canvas> canvas;
    float distance = 0;
    float ScaleOfDistance = 1;
    std::vector<Ref<RectTransform>> RectTrans;
    std::vector<Ref<Transform>> trans;
    bool showIcons = false;

    void SetTrans(std::vector<Ref<Transform>> t);

    static void Bind(ClassBinder<AsiaWindSceneUIs>& b);
    AsiaWindSceneUIs() { wantsUpdate = false; }

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace globe::app
