/*
 * Keeps a list of labels over scene points. SetTrans hands in the points and the camera and
 * switches the following on; LateUpdate then places the labels each frame through ScreenLabels. No
 * label moves until the switch is on and both a camera and a canvas can be reached.
 */
#include "app/shows/RainSceneEducationUIs.h"

#include "app/shows/ScreenLabels.h"

namespace globe::app {

void RainSceneEducationUIs::Bind(ClassBinder<RainSceneEducationUIs>& b) {
    b.Field("_canvas", &RainSceneEducationUIs::_canvas)
        .Field("_myCamera", &RainSceneEducationUIs::_myCamera)
        .Field("ScaleOfDistance", &RainSceneEducationUIs::ScaleOfDistance)
        .Field("RectTrans", &RainSceneEducationUIs::RectTrans)
        .Field("trans", &RainSceneEducationUIs::trans)
        .Field("showIcons", &RainSceneEducationUIs::showIcons);
}

void RainSceneEducationUIs::SetTrans(std::vector<Ref<Transform>> t, Camera* camera) {
    trans = std::move(t);
    _myCamera = camera;
    showIcons = true;
}

void RainSceneEducationUIs::LateUpdate() {
    if (!showIcons) return;
    Camera* camera = _myCamera.Get();
    if (!camera) return;
    if (!_myCameraTransform) _myCameraTransform = camera->transform();
    if (!_canvas) _canvas = ScreenLabels::FindCanvas(*this);
    // The old distance goes in so that it survives a frame in which no label could be placed.
    if (Canvas* canvas = _canvas.Get()) distance = ScreenLabels::Place(*canvas, *camera, trans, RectTrans, ScaleOfDistance, distance);
}

GLOBE_COMPONENT(RainSceneEducationUIs);

}  // namespace globe::app
