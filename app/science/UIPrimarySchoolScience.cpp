/*
 * Switches the science scene between its lesson menu and one open lesson. A menu button passes its
 * id to CreateOneClasses, which swaps the menu for the content and builds the lesson;
 * ChangeVisible then reveals it, whichever trigger comes first, and DestroyClasses returns to the
 * menu. Image tracking is restarted only while a lesson waits to be revealed by its target, and is
 * stopped at scene start, on reveal and on closing. The static Instance lets ChangeVisible reach
 * the scene's skip control.
 */
#include "app/science/UIPrimarySchoolScience.h"

#include "app/globe/ArSceneOneClick.h"
#include "app/globe/QuarixTracking.h"
#include "app/globe/TrackableConsole.h"
#include "app/science/CameraController.h"
#include "app/science/UILesson.h"
#include "app/shell/GUISetArTarget.h"
#include "app/shell/StringConsole.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Listen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Startup.h"

namespace globe::app {

namespace {
constexpr float kOneClickWait = 0.1f;
}

void UIPrimarySchoolScience::Bind(ClassBinder<UIPrimarySchoolScience>& b) {
    b.Field("UISelect", &UIPrimarySchoolScience::UISelect)
        .Field("UIContent", &UIPrimarySchoolScience::UIContent)
        .Field("OneClick", &UIPrimarySchoolScience::OneClick)
        .Field("BackButton", &UIPrimarySchoolScience::BackButton)
        .Message("OneButtonClick", &UIPrimarySchoolScience::OneButtonClick)
        .Message("BackToLastScene", &UIPrimarySchoolScience::BackToLastScene)
        .Message("SelectEarthSize", &UIPrimarySchoolScience::SelectEarthSize)
        .Message("ChangeARState", &UIPrimarySchoolScience::ChangeARState);
}

void UIPrimarySchoolScience::Awake() {
    // The flag saying whether the target was the logo is passed on but ignored by Found: any
    // target reveals the lesson.
    Listen(TrackableConsole::Found, this, [this](bool isLogo) { Found(isLogo); });
}

void UIPrimarySchoolScience::OnDestroy() {
    // Clears the reference only if it still points here, so a late destruction cannot wipe out an
    // instance that has since taken over.
    if (Instance.Get() == this) Instance.Reset();
}

void UIPrimarySchoolScience::Start() {
    Instance = this;
    QuarixTracking::Stop();
}

void UIPrimarySchoolScience::CreateOneClasses(const std::string& classesID) {
    if (GameObject* menu = UISelect.Get()) menu->SetActive(false);
    if (GameObject* content = UIContent.Get()) content->SetActive(true);
    CreateOneMesh(classesID);
}

void UIPrimarySchoolScience::CreateOneMesh(const std::string& classesID) {
    Ref<UIPrimarySchoolScience> self(this);
    // The lesson's close callback holds a Ref instead of `this`, so closing after this object is
    // gone does nothing.
    UILesson::Create(classesID, [self] { if (UIPrimarySchoolScience* s = self.Get()) s->DestroyClasses(); }, BackButton.Get());
    if (GameObject* skip = OneClick.Get()) skip->SetActive(true);
    // Without one-click mode the lesson waits for a target or the skip control, so tracking starts
    // over and no timer is set. In one-click mode tracking is not restarted.
    if (!ArSceneOneClick::OneClick) {
        QuarixTracking::Reset();
        return;
    }
    Invoke("OneClickReveal", kOneClickWait, [] { ChangeVisible(true); });
}

void UIPrimarySchoolScience::Found(bool) { ChangeVisible(true); }

void UIPrimarySchoolScience::OneButtonClick() { ChangeVisible(true); }

// Being static, it still reveals the lesson and stops tracking when there is no Instance; only
// hiding the skip control is left out.
void UIPrimarySchoolScience::ChangeVisible(bool visible) {
    UILesson::Visible(visible);
    CameraController::SetDefualtView();
    if (UIPrimarySchoolScience* s = Instance.Get())
        if (GameObject* skip = s->OneClick.Get()) skip->SetActive(false);
    QuarixTracking::Stop();
}

void UIPrimarySchoolScience::DestroyClasses() {
    // A lesson closed within the 0.1 s wait must not be revealed afterwards, so the pending call
    // is dropped first.
    CancelInvoke("OneClickReveal");
    if (GameObject* menu = UISelect.Get()) menu->SetActive(true);
    if (GameObject* content = UIContent.Get()) content->SetActive(false);
    QuarixTracking::Stop();
}

void UIPrimarySchoolScience::BackToLastScene() { Load(StringConsole::SceneEnter); }

void UIPrimarySchoolScience::Load(const std::string& sceneName) { Engine::Current()->Scenes().LoadScene(sceneName); }

void UIPrimarySchoolScience::SelectEarthSize() { GUISetArTarget::Add(); }

// The object's name becomes the lesson id, so renaming a menu button in the template changes which
// lesson it asks for. The button must sit under the object with UIPrimarySchoolScience; otherwise
// taps do nothing.
void UILockButton::Start() {
    CalssID = gameObject()->Name();
    UIPSS = gameObject()->GetComponentInParent<UIPrimarySchoolScience>();
    mButton = GetComponent<Button>();
    if (Button* b = mButton.Get()) {
        Ref<UILockButton> self(this);
        b->onClick.Add([self] { if (UILockButton* l = self.Get()) l->ButtonClick(); }, this);
    }
}

void UILockButton::ButtonClick() {
    if (UIPrimarySchoolScience* s = UIPSS.Get()) s->CreateOneClasses(CalssID);
}

GLOBE_ON_ENGINE_START(UIPrimarySchoolScienceState) { UIPrimarySchoolScience::Instance.Reset(); }

GLOBE_COMPONENT(UIPrimarySchoolScience);
GLOBE_COMPONENT(UILockButton);

}  // namespace globe::app
