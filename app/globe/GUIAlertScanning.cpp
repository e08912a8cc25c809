/*
 * Runs the scanning hint, one at a time. Create builds it, stores it in sole and wires the enter
 * button; Start wires the two help buttons, whose dialogs OnDestroy removes with the hint. Each
 * frame Update switches between the scanning text and a notice when the camera falls silent or
 * there is nothing to scan, then chooses the coaching line from the latest tracking status.
 */
#include "app/globe/GUIAlertScanning.h"

#include "app/content/alerts/GUIAlertCancelOK.h"
#include "app/globe/ArCamera.h"
#include "app/globe/EarthConsole.h"
#include "app/content/language/LanguageTranslate.h"
#include "app/globe/GameConsole.h"
#include "app/globe/LoadDataSet.h"
#include "engine/scene/RectTransform.h"
#include "app/globe/TrackableConsole.h"
#include "engine/core/Time.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {

void GUIAlertScanning::Bind(ClassBinder<GUIAlertScanning>& b) {
    b.Field("ButtonClickEnter", &GUIAlertScanning::ButtonClickEnter)
        .Field("ButtonImage", &GUIAlertScanning::ButtonImage)
        .Field("ButtonVideo", &GUIAlertScanning::ButtonVideo)
        .Field("TextScan", &GUIAlertScanning::TextScan)
        .Field("TextNoCamera", &GUIAlertScanning::TextNoCamera)

        .Field("TextCoaching", &GUIAlertScanning::TextCoaching);
}

void GUIAlertScanning::Create() {
    if (sole) return;
    GameObject* o = Instantiate("GUIAlertScanning");
    if (!o) return;
    auto* hint = o->GetComponent<GUIAlertScanning>();
    if (!hint) {
        // An instance without the component could not be reached through sole, so TryClose could
        // never remove it.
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

// Returns a key into LanguageTranslate::Data, not the text itself; null means the status calls for
// no advice.
const char* GUIAlertScanning::CoachingTextId(ar::TargetStatusInfo info) {
    switch (info) {
        case ar::TargetStatusInfo::TOO_FAR: return "CoachCloser";
        case ar::TargetStatusInfo::TOO_DARK: return "CoachLight";
        case ar::TargetStatusInfo::TOO_FAST: return "CoachStill";
        case ar::TargetStatusInfo::PARTLY_OUT_OF_VIEW: return "CoachWhole";
        default: return nullptr;
    }
}

void GUIAlertScanning::Update() {
    const TargetTracker* tracker = TrackerManager::GetImageTracker();
    const bool silent = tracker && tracker->IsActive() && tracker->CameraSilent();
    // Compares with the last camera state, not with what is shown, so a notice raised through
    // NoCamera is not undone in the next frame while the camera works.
    if (silent != cameraSilent) {
        cameraSilent = silent;
        ShowNoCamera(silent);
    }
    // Latches for the life of the hint: from here on ShowNoCamera refuses to return to the
    // scanning text. The notice is rewritten even when it was already showing for a silent camera.
    if (!nothingToScan && LoadDataSet::NothingToScan()) {
        nothingToScan = true;
        ShowNoCamera(true);
        if (Text* notice = TextNoCamera ? TextNoCamera->GetComponent<Text>() : nullptr) notice->SetText(kDamagedScanData);
    }
    const ar::TargetStatusInfo info = TrackableConsole::LatestInfo;
    // Each change of status restarts the hold, so a status that flickers for less than
    // kCoachingHold seconds never puts up a line.
    if (info != coachInfo) {
        coachInfo = info;
        coachHeld = 0;
    } else {
        coachHeld += Time::DeltaTime();
    }
    Text* label = TextCoaching.Get();
    if (!label) return;
    const char* id = CoachingTextId(info);
    // No advice, too short a hold and an id without a translation all end at end(), which empties
    // the label.
    const auto text = id && coachHeld >= kCoachingHold ? LanguageTranslate::Data.find(id) : LanguageTranslate::Data.end();
    label->SetText(text != LanguageTranslate::Data.end() ? text->second : std::string());
}

void GUIAlertScanning::OnDestroy() {
    if (auto* o = GoImage.Get()) GameObject::Destroy(o);
    if (auto* o = GiVideo.Get()) GameObject::Destroy(o);
    // Leaves sole alone when it already refers to another hint.
    if (sole == this) sole.Reset();
}

// Enters the globe without a scan: the touch orbit takes the camera, and the fade value false
// shows the globe's mesh and hides its mask.
void GUIAlertScanning::ClickEnter() {
    GameConsole::TargetFound(false);
    ArCamera::TakeConsole();
    EarthConsole::TrySetGlobeMeshFade(false);
}

void GUIAlertScanning::NoCamera() {
    if (GUIAlertScanning* hint = sole.Get()) hint->ShowNoCamera(true);
}

void GUIAlertScanning::ShowNoCamera(bool noCamera) {
    // The check for no change also protects enterX: a second call with true would read the already
    // moved button and save 0 as its home position.
    if (noCamera == showsNoCamera || (!noCamera && nothingToScan)) return;
    showsNoCamera = noCamera;
    if (auto* o = TextScan.Get()) o->SetActive(!noCamera);
    if (auto* o = TextNoCamera.Get()) o->SetActive(noCamera);
    for (Ref<Button>* help : {&ButtonImage, &ButtonVideo})
        if (auto* b = help->Get()) b->gameObject()->SetActive(!noCamera);
    if (auto* b = ButtonClickEnter.Get()) {
        if (RectTransform* rect = b->gameObject()->GetComponent<RectTransform>()) {
            // With the help buttons hidden the enter button moves to x 0 and later returns: from x
            // 120 it goes to 0 and back to 120, with y untouched.
            if (noCamera) enterX = rect->AnchoredPosition().x;
            rect->SetAnchoredPosition({noCamera ? 0 : enterX, rect->AnchoredPosition().y});
        }
    }
}

void GUIAlertScanning::TryClose() {
    if (auto* hint = sole.Get()) GameObject::Destroy(hint->gameObject());
}

GLOBE_COMPONENT(GUIAlertScanning);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(GUIAlertScanningState) { globe::app::GUIAlertScanning::ResetForNewEngine(); }
