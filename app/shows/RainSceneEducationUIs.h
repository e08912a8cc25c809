#pragma once
// The labels of the rain and snow show (template "Nature_FormationofrainUI"). While `showIcons` is on,
// label i of `RectTrans` follows point i of `trans` on screen through `_myCamera` (ScreenLabels.h).
// The show never turns it on itself: labels follow points only when the template sets `showIcons`,
// `trans` and `_myCamera`, or a caller uses SetTrans. The canvas is the one above the labels, else the
// first of the scene, found when first needed.
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace globe::app {

class RainSceneEducationUIs : public Component {
public:
    Ref<Canvas> _canvas;
    Ref<Camera> _myCamera;
    Ref<Transform> _myCameraTransform;
    float distance = 0;
    float ScaleOfDistance = 1;
    std::vector<Ref<RectTransform>> RectTrans;
    std::vector<Ref<Transform>> trans;
    bool showIcons = false;

    void SetTrans(std::vector<Ref<Transform>> t, Camera* camera);

    static void Bind(ClassBinder<RainSceneEducationUIs>& b);
    RainSceneEducationUIs() { wantsUpdate = false; }

protected:
    void LateUpdate() override;
};

}  // namespace globe::app
