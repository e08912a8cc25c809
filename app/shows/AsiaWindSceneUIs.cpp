/*
 * Keeps screen labels over points of a model. SetTrans supplies the points and turns following on,
 * after which LateUpdate passes them to ScreenLabels::Place with the label rects each frame. The
 * captions set in Start stand until AsiaWindScene::Play replaces them.
 */
#include "app/shows/AsiaWindSceneUIs.h"

#include "app/detail/DetailCamera.h"
#include "app/shows/ScreenLabels.h"

namespace globe::app {

void AsiaWindSceneUIs::Bind(ClassBinder<AsiaWindSceneUIs>& b) {
    b.Field("ColdText", &AsiaWindSceneUIs::ColdText)
        .Field("HotText", &AsiaWindSceneUIs::HotText)
        .Field("ScaleOfDistance", &AsiaWindSceneUIs::ScaleOfDistance)
        .Field("RectTrans", &AsiaWindSceneUIs::RectTrans)
        .Field("trans", &AsiaWindSceneUIs::trans)
        .Field("showIcons", &AsiaWindSceneUIs::showIcons);
}

void AsiaWindSceneUIs::Start() {
    canvas = ScreenLabels::FindCanvas(*this);
    if (auto* t = ColdText.Get()) t->SetText("冷空气");
    if (auto* t = HotText.Get()) t->SetText("暖空气");
}

void AsiaWindSceneUIs::SetTrans(std::vector<Ref<Transform>> t) {
    trans = std::move(t);
    showIcons = true;
}

void AsiaWindSceneUIs::LateUpdate() {
    if (!showIcons) return;
    Camera* camera = DetailCamera::Get();
    Canvas* c = canvas.Get();
    // The returned distance is passed back in on the next frame; without a camera or canvas it
    // keeps its last value.
    if (camera && c) distance = ScreenLabels::Place(*c, *camera, trans, RectTrans, ScaleOfDistance, distance);
}

GLOBE_COMPONENT(AsiaWindSceneUIs);

}  // namespace globe::app
