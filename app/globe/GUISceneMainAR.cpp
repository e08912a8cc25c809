/*
 * Connects the main AR screen's controls to the globe, the tracker, the scanning hint and the
 * music. Awake publishes the instance in sole and routes tracking events to GameConsole; Start
 * then attaches the control handlers and stops the tracker. A category tap hides the panel, opens
 * the hint, starts the tracker and selects the globe's category, and the back button reverses this
 * to show the panel again.
 */
#include "app/globe/GUISceneMainAR.h"

#include "app/content/sound/SoundEmitter.h"
#include "app/detail/GUIDetailQuestionsAnswers.h"
#include "app/globe/ArCamera.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GUIAlertScanning.h"
#include "app/globe/GameConsole.h"
#include "app/globe/QuarixTracking.h"
#include "app/globe/TrackableConsole.h"
#include "app/shell/GUISetArTarget.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Listen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void GUISceneMainAR::Bind(ClassBinder<GUISceneMainAR>& b) {
    b.Field("ButtonExit", &GUISceneMainAR::ButtonExit)
        .Field("ButtonBack", &GUISceneMainAR::ButtonBack)
        .Field("ButtonSetTarget", &GUISceneMainAR::ButtonSetTarget)
        .Field("Button0", &GUISceneMainAR::Button0)
        .Field("Button1", &GUISceneMainAR::Button1)
        .Field("Button2", &GUISceneMainAR::Button2)
        .Field("Button3", &GUISceneMainAR::Button3)
        .Field("Button4", &GUISceneMainAR::Button4)
        .Field("Button5", &GUISceneMainAR::Button5)
        .Field("Button6", &GUISceneMainAR::Button6)
        .Field("Button7", &GUISceneMainAR::Button7)
        .Field("Button8", &GUISceneMainAR::Button8)
        .Field("Button9", &GUISceneMainAR::Button9)
        .Field("Button10", &GUISceneMainAR::Button10)
        .Field("Button11", &GUISceneMainAR::Button11)
        .Field("Button12", &GUISceneMainAR::Button12)
        .Field("Button13", &GUISceneMainAR::Button13)
        .Field("ButtonQA", &GUISceneMainAR::ButtonQA)
        .Field("ToggleChangebgm", &GUISceneMainAR::ToggleChangebgm)
        .Field("GoSelect", &GUISceneMainAR::GoSelect);
}

// Hiding leaves sole set, which is how GameConsole's close action can find the screen and show it
// again.
void GUISceneMainAR::Visible(bool visible) {
    if (auto* s = sole.Get()) s->gameObject()->SetActive(visible);
}

// Gives pointers to the members themselves, valid while this component lives. The size must match
// the list: with 14 slots and 13 entries the last would be null, and Start dereferences each one.
std::array<Ref<Button>*, 14> GUISceneMainAR::CategoryButtons() {
    return {&Button0, &Button1, &Button2, &Button3,  &Button4,  &Button5,  &Button6,
            &Button7, &Button8, &Button9, &Button10, &Button11, &Button12, &Button13};
}

void GUISceneMainAR::Awake() {
    sole = this;
    // The globe's meshes and pictures load with the first AR scene, not at launch: most launches show the
    // entry screen first, and some never reach the globe.
    EarthConsole::Init();
    Listen(TrackableConsole::Found, this, [](bool visible) { GameConsole::TargetFound(visible); });
    Listen(TrackableConsole::Lost, this, [] { GameConsole::TargetLost(); });
}

void GUISceneMainAR::OnDestroy() {
    // If another screen's Awake has already replaced sole, that newer reference must survive this
    // one's destruction.
    if (sole == this) sole.Reset();
}

void GUISceneMainAR::Start() {
    if (auto* b = ButtonExit.Get())
        b->onClick.Add([] {
            EarthConsole::TrySetRoot(false);
            if (Engine* e = Engine::Current()) e->Scenes().LoadScene("SceneEnter");
        }, this);
    // Handlers capture a Ref and test it on each call, rather than rely on a raw this.
    Ref<GUISceneMainAR> self(this);
    if (auto* b = ButtonBack.Get())
        b->onClick.Add([self] {
            EarthConsole::TrySetRoot(false);
            GUIAlertScanning::TryClose();
            QuarixTracking::Stop();
            if (auto* s = self.Get(); s && s->GoSelect) s->GoSelect->SetActive(true);
        }, this);
    if (auto* b = ButtonSetTarget.Get()) b->onClick.Add([] { GUISetArTarget::Add(); }, this);
    if (auto* t = ToggleChangebgm.Get()) {
        // The stored state goes in before the handler so that showing it switches nothing.
        t->SetIsOnWithoutNotify(SoundEmitter::IsPlayMusicBackground());
        t->onValueChanged.Add([self](bool on) {
            if (auto* s = self.Get()) s->OnChangebgm(on);
        }, this);
    }
    // Nothing is scanned while the category panel is up; ButtonClick starts the tracker.
    QuarixTracking::Stop();
    for (Ref<Button>* ref : CategoryButtons())
        if (auto* b = ref->Get()) {
            // The name is copied into the handler here, so renaming the object later does not
            // change the category it selects.
            std::string sort = b->gameObject()->Name();
            b->onClick.Add([self, sort] {
                if (auto* s = self.Get()) s->ButtonClick(sort);
            }, this);
        }
    if (auto* b = ButtonQA.Get()) b->onClick.Add([] { GUIDetailQuestionsAnswers::Add(); }, this);
}

void GUISceneMainAR::ButtonClick(const std::string& sort) {
    if (auto* o = GoSelect.Get()) o->SetActive(false);
    // Must come before NoCamera, which alters the hint that is already open.
    GUIAlertScanning::Create();
    // Without a camera there is nothing to scan: the hint says so and offers the touch globe.
    if (!QuarixTracking::Start()) GUIAlertScanning::NoCamera();
    EarthConsole::TrySetGlobeSort(sort);
    if (ArSceneOneClick::OneClick) {
        // Enters the globe without a scan. TargetFound(false) shows the globe, closes the hint
        // just opened, gives the camera back and sets the mesh fade to true; the next two calls
        // override those last two effects, so they must follow it.
        GameConsole::TargetFound(false);
        ArCamera::TakeConsole();
        EarthConsole::TrySetGlobeMeshFade(false);
    }
}

void GUISceneMainAR::OnChangebgm(bool b) {
    SoundEmitter::SetIsPlayMusicBackground(b);
    SoundEmitter::PlayMusicBackground(b);
}

GLOBE_COMPONENT(GUISceneMainAR);

}  // namespace globe::app

// The static sole outlives an engine, so it is cleared before a new one uses it.
GLOBE_ON_ENGINE_START(GUISceneMainARState) { globe::app::GUISceneMainAR::ResetForNewEngine(); }
