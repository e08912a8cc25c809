#include "app/globe/GUIAlertScanning.h"

#include "app/content/alerts/GUIAlertCancelOK.h"
#include "app/globe/ArCamera.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GameConsole.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GUIAlertScanning::Bind(ClassBinder<GUIAlertScanning>& b) {
    b.Field("ButtonClickEnter", &GUIAlertScanning::ButtonClickEnter)
        .Field("ButtonImage", &GUIAlertScanning::ButtonImage)
        .Field("ButtonVideo", &GUIAlertScanning::ButtonVideo)
        .Field("TextScan", &GUIAlertScanning::TextScan)
        .Field("TextNoCamera", &GUIAlertScanning::TextNoCamera);
}

void GUIAlertScanning::Create() {
    if (sole) return;
    GameObject* o = Instantiate("GUIAlertScanning");
    if (!o) return;
    auto* hint = o->GetComponent<GUIAlertScanning>();
    if (!hint) {
        GameObject::Destroy(o);
        return;
    }
    sole = hint;
    if (auto* b = hint->ButtonClickEnter.Get()) b->onClick.Add([] { ClickEnter(); }, hint);
}

void GUIAlertScanning::Start() {
    Ref<GUIAlertScanning> self(this);
    if (auto* b = ButtonImage.Get())
        b->onClick.Add([self] {
            if (auto* h = self.Get()) h->GoImage = GUIAlertCancelOK::Add("GUIAlertScanningImage");
        }, this);
    if (auto* b = ButtonVideo.Get())
        b->onClick.Add([self] {
            if (auto* h = self.Get()) h->GiVideo = GUIAlertCancelOK::Add("GUIAlertScanningVideo");
        }, this);
}

void GUIAlertScanning::OnDestroy() {
    if (auto* o = GoImage.Get()) GameObject::Destroy(o);
    if (auto* o = GiVideo.Get()) GameObject::Destroy(o);
    if (sole == this) sole.Reset();
}

void GUIAlertScanning::ClickEnter() {
    GameConsole::TargetFound(false);
    ArCamera::TakeConsole();
    EarthConsole::TrySetGlobeMeshFade(false);
}

void GUIAlertScanning::NoCamera() {
    GUIAlertScanning* hint = sole.Get();
    if (!hint) return;
    if (auto* o = hint->TextScan.Get()) o->SetActive(false);
    if (auto* o = hint->TextNoCamera.Get()) o->SetActive(true);
    for (Ref<Button>* help : {&hint->ButtonImage, &hint->ButtonVideo})
        if (auto* b = help->Get()) b->gameObject()->SetActive(false);
    if (auto* b = hint->ButtonClickEnter.Get()) {
        RectTransform* rect = b->gameObject()->GetComponent<RectTransform>();
        if (rect) rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    }
}

void GUIAlertScanning::TryClose() {
    if (auto* hint = sole.Get()) GameObject::Destroy(hint->gameObject());
}

GLOBE_COMPONENT(GUIAlertScanning);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(GUIAlertScanningState) { globe::app::GUIAlertScanning::ResetForNewEngine(); }
