/*
 * Moves between scenes by way of a scene with a progress bar. Load keeps the target's name in a
 * static, which outlives the change of scene. In the loading scene, Update fills the bar from
 * elapsed time alone, while ILoadScene waits a second and then starts the real load. The rocket
 * takes its position from the bar's fill.
 */
#include "app/shell/LoadingWidth.h"

#include "app/shell/StringConsole.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace globe::app {

void LoadingWidth::Bind(ClassBinder<LoadingWidth>& b) {
    b.Field("uiLabel", &LoadingWidth::uiLabel).Field("myImage", &LoadingWidth::myImage);
}

void LoadingWidth::Load(const std::string& str) {
    loadSence = str;
    Engine::Current()->Scenes().LoadSceneAsync("Loading");
}

void LoadingWidth::Start() {
    if (auto* bar = myImage.Get()) bar->SetFillAmount(0);
    StartCoroutine("ILoadScene", ILoadScene());
}

void LoadingWidth::Update() {
    myTime = Mathf::Clamp01(myTime + Time::DeltaTime());
    if (auto* bar = myImage.Get()) bar->SetFillAmount(myTime);
    // The cast cuts off the fraction, so 0.999 shows 99% and 100% appears only once myTime is
    // clamped at 1.
    progress = static_cast<int>(myTime * 100);
    if (auto* label = uiLabel.Get()) label->SetText(std::to_string(progress) + "%");
}

FrameTask LoadingWidth::ILoadScene() {
    co_await WaitSeconds(1);
    auto& scenes = Engine::Current()->Scenes();
    async = scenes.LoadSceneAsync(scenes.CanLoad(loadSence) ? loadSence : StringConsole::SceneEnter);
}

void LoadingImageRocketControl::Bind(ClassBinder<LoadingImageRocketControl>& b) {
    b.Field("ImageProgress", &LoadingImageRocketControl::ImageProgress)
        .Field("myRectTransform", &LoadingImageRocketControl::myRectTransform);
}

void LoadingImageRocketControl::Update() {
    if (!ImageProgress || !myRectTransform) return;
    // Maps the fill to a track centred on the anchor: 0 gives -511, 0.5 gives 0 and 1 gives 511.
    myRectTransform->SetAnchoredPosition({ImageProgress->FillAmount() * 1022 - 511, 34});
}

GLOBE_COMPONENT(LoadingWidth);
GLOBE_COMPONENT(LoadingImageRocketControl);

}  // namespace globe::app
