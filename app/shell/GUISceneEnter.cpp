/*
 * Runs the entry screen: its buttons, the placing of its cards and the back button. An AR button
 * stores its scene index and goes through DataGlobal::TryLoad to DoLoadArScene, which settles the
 * camera permission and the tracker before EnterChosenScene opens the scene or, with no globe
 * model chosen, the model chooser. The cards are placed again when the language or the screen
 * orientation changes. The back button closes an open chooser first and otherwise needs a second
 * press to quit.
 */
#include "app/shell/GUISceneEnter.h"

#include "app/content/alerts/GUIAlertCancelOK.h"
#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/content/language/LanguageTranslate.h"
#include "app/shell/ArTrackerBoot.h"
#include "app/shell/DataGlobal.h"
#include "app/shell/DataTargetSize.h"
#include "app/shell/DeviceBackButtonListener.h"
#include "app/shell/GUISetArTarget.h"
#include "app/shell/GUISetting.h"
#include "app/shell/GuiPermissionRequest.h"
#include "app/shell/LoadingWidth.h"
#include "app/shell/PortraitLayout.h"
#include "app/spellmap/UIDialogSpellMap.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Listen.h"
#include "engine/scene/Template.h"

namespace globe::app {
namespace {

constexpr const char* kCamera = "android.permission.CAMERA";

// Steps 2 and 3 of the entry, after the permission question.
void EnterChosenScene() {
    if (DataTargetSize::IsArTargetExist())
        LoadingWidth::Load(DataTargetSize::GetSceneLoadName());
    else
        GUISetArTarget::Add();
}

// The fallback serves only when the id is missing; an entry with empty text is returned as it is.
std::string TranslationOr(const std::string& id, const std::string& fallback) {
    auto it = LanguageTranslate::Data.find(id);
    return it == LanguageTranslate::Data.end() ? fallback : it->second;
}

}  // namespace

void GUISceneEnter::Bind(ClassBinder<GUISceneEnter>& b) {
    b.Field("ButtonPlayChild", &GUISceneEnter::ButtonPlayChild)
        .Field("ButtonPlayStudent", &GUISceneEnter::ButtonPlayStudent)
        .Field("ButtonSecondaryGeography", &GUISceneEnter::ButtonSecondaryGeography)
        .Field("ButtonPlayMap", &GUISceneEnter::ButtonPlayMap)
        .Field("ButtonSettings", &GUISceneEnter::ButtonSettings)
        .Field("ButtonExit", &GUISceneEnter::ButtonExit);
}

void GUISceneEnter::Start() {
    Application::SetScreenSleep(false);
    Application::SetTargetFrameRate(30);
    auto entry = [](int index) {
        return [index] {
            // Must be set before TryLoad, since GetSceneLoadName reads it to pick the scene. Each
            // button captures its own index by value, so the handler does not depend on Start's
            // locals.
            DataTargetSize::indexOfAR = index;
            DataGlobal::TryLoad(&GUISceneEnter::DoLoadArScene);
        };
    };
    if (auto* b = ButtonPlayChild.Get()) b->onClick.Add(entry(0), this);
    if (auto* b = ButtonPlayStudent.Get()) b->onClick.Add(entry(1), this);
    if (auto* b = ButtonSecondaryGeography.Get()) b->onClick.Add(entry(2), this);
    if (auto* b = ButtonPlayMap.Get()) b->onClick.Add([] { DataGlobal::TryLoad(&GUISceneEnter::DoLoadSpellMap); }, this);
    if (auto* b = ButtonSettings.Get()) b->onClick.Add([] { GUISetting::Create(); }, this);
    if (auto* b = ButtonExit.Get())
        b->onClick.Add([] { GUIAlertCancelOK::Add("GUIAlertCancelOK", [] { Application::Quit(); }); }, this);
}

void GUISceneEnter::DoLoadArScene() {
    if (Application::HasUserAuthorizedPermission(kCamera)) {
        if (!ArTrackerBoot::IsInitialized()) ArTrackerBoot::Initialize();
        EnterChosenScene();
        return;
    }
    GuiPermissionRequest::Init(
        [](bool b) {
            // The entry goes on whatever the answer: a refusal skips only the tracker's
            // initialisation, and the scene or the chooser still opens.
            if (b && !ArTrackerBoot::IsInitialized()) ArTrackerBoot::Initialize();
            EnterChosenScene();
        },
        kCamera, TranslationOr("82", ""));
}

void GUISceneEnter::DoLoadSpellMap() {
    if (Resources::Exists("UIDialogSpellMap", Template::Kind))
        UIDialogSpellMap::Add();
    else
        Log::Info("the map game is not in this content pack");
}

// --- GUISceneEnterItemPoint ---

void GUISceneEnterItemPoint::Bind(ClassBinder<GUISceneEnterItemPoint>& b) {
    b.Field("RT_ChildAR", &GUISceneEnterItemPoint::RT_ChildAR)
        .Field("Go1", &GUISceneEnterItemPoint::Go1)
        .Field("Go2", &GUISceneEnterItemPoint::Go2)
        .Field("Go3", &GUISceneEnterItemPoint::Go3)
        .Field("RT_Map", &GUISceneEnterItemPoint::RT_Map);
}

void GUISceneEnterItemPoint::Start() {
    // The map card's authored place is read before SetUIState first moves the card; read later, it
    // would be lost for the wide layout.
    if (auto* rt = RT_Map.Get()) mapHome = rt->AnchoredPosition();
    SetUIState(Language::Get() == LanguageType::EN);
    Listen(Language::LanguageListener, this, [this](LanguageType lt) { LanguageChange(lt); });
}

void GUISceneEnterItemPoint::Update() {
    // Lays the cards out again only when the orientation differs from the one last used, with the
    // language remembered from then.
    if (PortraitLayout::IsPortrait() != upright) SetUIState(english);
}

// Records the language and orientation it lays out for, which Update relies on. In English the
// three Go objects are hidden and the remaining cards move together; without a map card the
// globe's card is centred in the upright and English layouts.
void GUISceneEnterItemPoint::SetUIState(bool enlanguge) {
    english = enlanguge;
    upright = PortraitLayout::IsPortrait();
    for (auto* go : {Go1.Get(), Go2.Get(), Go3.Get()})
        if (go) go->SetActive(!enlanguge);
    RectTransform* map = RT_Map.Get();
    // The globe's card hangs from its top edge (210 above the middle, 260 above its own middle).
    if (upright) {
        // Upright in English the globe's card is at (-170, 210) and the map at (170, -50), their
        // middles level because 210 - 260 = -50. In other languages the 280 moves them apart, to
        // 490 and -330, leaving room for the three objects between.
        const float column = 170, rowDown = enlanguge ? 0 : 280;
        if (auto* rt = RT_ChildAR.Get()) rt->SetAnchoredPosition3D(Vector3(map ? -column : 0, 210 + rowDown, 0));
        if (map) map->SetAnchoredPosition(Vector2(column, -50 - rowDown));
        return;
    }
    const float pair = 270;
    if (auto* rt = RT_ChildAR.Get())
        rt->SetAnchoredPosition3D(enlanguge ? Vector3(map ? -pair : 0, 210, 0) : Vector3(-810, 210, 0));
    // English uses x = 270 to mirror the globe's card at -270 but keeps the authored height; other
    // languages restore the authored place in full.
    if (map) map->SetAnchoredPosition(enlanguge ? Vector2(pair, mapHome.y) : mapHome);
}

// --- GUISceneEnterExitApp ---

void GUISceneEnterExitApp::Start() {
    Ref<GUISceneEnterExitApp> self(this);
    // The handler outlives this call in a static, so it holds a Ref and does nothing once the
    // object is gone.
    DeviceBackButtonListener::BackButtonClick = [self] {
        if (auto* s = self.Get()) s->BackButtonClick();
    };
}

void GUISceneEnterExitApp::OnDestroy() { DeviceBackButtonListener::BackButtonClick = nullptr; }

void GUISceneEnterExitApp::BackButtonClick() {
    // Closing the chooser uses up the press: it neither quits nor counts as the first of the two
    // presses.
    if (GUISetArTarget::IsExist()) {
        GameObject::Destroy(GUISetArTarget::Instance->gameObject());
        GUISetArTarget::Instance.Reset();
        return;
    }
    if (canExit) {
        Application::Quit();
        return;
    }
    // Opens a two-second window: a second press after 1.5 s quits, one after 2.5 s shows the hint
    // again. While it is open a press never reaches this point, so two timers cannot overlap.
    canExit = true;
    StartCoroutine("SetCanExit", SetCanExit());
    GUIAlertText::Add(TranslationOr("10", "再按一次退出"));
}

FrameTask GUISceneEnterExitApp::SetCanExit() {
    co_await WaitSeconds(2);
    canExit = false;
}

GLOBE_COMPONENT(GUISceneEnter);
GLOBE_COMPONENT(GUISceneEnterItemPoint);
GLOBE_COMPONENT(GUISceneEnterExitApp);

}  // namespace globe::app
