/*
 * Plays a timed demonstration as one coroutine. Start prepares the captions, switches off a light,
 * creates the labels and starts Play only when their component is found. Play goes through the
 * phases with waits between them, and OnDestroy undoes what Start did to the scene. Objects may
 * vanish during a wait, so the label component is fetched again after each one before use.
 */
#include "app/shows/AsiaWindScene.h"

#include "app/content/language/Language.h"
#include "app/shows/ScreenLabels.h"
#include "app/shows/ShowSteps.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void AsiaWindScene::Bind(ClassBinder<AsiaWindScene>& b) {
    b.Field("WindLights", &AsiaWindScene::WindLights)
        .Field("SunAnimator", &AsiaWindScene::SunAnimator)
        .Field("SunLightAnimator", &AsiaWindScene::SunLightAnimator)
        .Field("TextPoint", &AsiaWindScene::TextPoint)
        .Field("WindEff", &AsiaWindScene::WindEff)
        .Field("ArrowsCold", &AsiaWindScene::ArrowsCold)
        .Field("ArrowsHot", &AsiaWindScene::ArrowsHot)
        .Field("ArrowsColdRoute", &AsiaWindScene::ArrowsColdRoute)
        .Field("ArrowsHotRoute", &AsiaWindScene::ArrowsHotRoute)
        .Field("FengChe", &AsiaWindScene::FengChe);
}

void AsiaWindScene::Start() {
    // The language is read once here, so a switch during the show does not change the captions.
    const bool english = Language::Get() == LanguageType::EN;
    gaoqiya = english ? "High air pressure" : "高气压";
    diqiya = english ? "Low air pressure" : "低气压";
    if (GameObject* light = GameObject::Find("light1")) {
        // Remembered so that OnDestroy can switch the same object back on; if no light is found,
        // the reference stays empty and nothing is restored.
        MainLight = light;
        light->SetActive(false);
    }
    AsiaWindSceneUIsBlueprint = Instantiate("Nature_Wind");
    GameObject* labels = AsiaWindSceneUIsBlueprint.Get();
    if (!labels) {
        Log::Error("AsiaWindScene: no template Nature_Wind");
        return;
    }
    _asiaWindSceneUIs = labels->GetComponentInChildren<AsiaWindSceneUIs>(true);
    if (_asiaWindSceneUIs) StartCoroutine(Play());
}

void AsiaWindScene::OnDestroy() {
    // Both references are checked, since Start may have found no light or template, or the objects
    // may already be gone.
    if (GameObject* light = MainLight.Get()) light->SetActive(true);
    if (GameObject* labels = AsiaWindSceneUIsBlueprint.Get()) GameObject::Destroy(labels);
}

void AsiaWindScene::ShowPoints(bool shown) {
    for (const auto& p : TextPoint)
        if (Transform* t = p.Get()) t->gameObject()->SetActive(shown);
}

// Counted from the start, the points appear at 5 seconds, the labels at 8, the new captions and
// arrows at 12, the routes at 18 and the wind at 26. A step that returns false ends the show
// there, leaving what is shown as it is.
FrameTask AsiaWindScene::Play() {
    using namespace ShowSteps;
    if (!SetParameter(SunAnimator, "pose", true, "AsiaWindScene.SunAnimator") ||
        !SetParameter(SunLightAnimator, "pose", true, "AsiaWindScene.SunLightAnimator"))
        co_return;
    co_await WaitSeconds(5);
    ShowPoints(true);
    // Following starts three seconds before the labels are shown, which gives LateUpdate time to
    // put them in place first.
    if (AsiaWindSceneUIs* ui = _asiaWindSceneUIs.Get()) ui->SetTrans(TextPoint);
    co_await WaitSeconds(3);
    AsiaWindSceneUIs* ui = _asiaWindSceneUIs.Get();
    if (!ui) co_return;
    ScreenLabels::SetShown(ui->RectTrans, ui->RectTrans.size(), true);
    co_await WaitSeconds(4);
    // A raw pointer from before the wait could dangle if the labels were destroyed meanwhile.
    ui = _asiaWindSceneUIs.Get();
    if (!ui) co_return;
    // Replaces the air captions written by AsiaWindSceneUIs::Start: the cold side becomes high
    // pressure, the warm side low.
    if (auto* t = ui->ColdText.Get()) t->SetText(gaoqiya);
    if (auto* t = ui->HotText.Get()) t->SetText(diqiya);
    if (!Show(ArrowsCold, "AsiaWindScene.ArrowsCold") || !Show(ArrowsHot, "AsiaWindScene.ArrowsHot")) co_return;
    co_await WaitSeconds(6);
    if (!Hide(ArrowsCold, "AsiaWindScene.ArrowsCold") || !Hide(ArrowsHot, "AsiaWindScene.ArrowsHot")) co_return;
    if (!Show(ArrowsHotRoute, "AsiaWindScene.ArrowsHotRoute") || !Show(ArrowsColdRoute, "AsiaWindScene.ArrowsColdRoute"))
        co_return;
    co_await WaitSeconds(8);
    if (!Hide(ArrowsHotRoute, "AsiaWindScene.ArrowsHotRoute") || !Hide(ArrowsColdRoute, "AsiaWindScene.ArrowsColdRoute"))
        co_return;
    // Unlike the earlier steps, missing labels do not end the show here, so the wind still plays.
    if ((ui = _asiaWindSceneUIs.Get())) ScreenLabels::SetShown(ui->RectTrans, ui->RectTrans.size(), false);
    ShowPoints(false);
    if (!Show(WindEff, "AsiaWindScene.WindEff")) co_return;
    // The result is ignored because no step follows.
    SetParameter(FengChe, "pose", true, "AsiaWindScene.FengChe");
}

GLOBE_COMPONENT(AsiaWindScene);

}  // namespace globe::app
