#include "app/shell/GUITurnPhone.h"

#include "engine/backend/Application.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GUITurnPhone::Bind(ClassBinder<GUITurnPhone>& b) { b.Field("Panel", &GUITurnPhone::Panel); }

void GUITurnPhone::Init() {
    GameObject* o = Instantiate("GUITurnPhone");
    if (!o) return;
    if (!o->GetComponent<GUITurnPhone>()) {
        GameObject::Destroy(o);
        return;
    }
    o->KeepAcrossSceneLoads();
}

bool GUITurnPhone::IsPortrait() {
    const Vector2 screen = Application::ScreenSize();
    return screen.y > screen.x;
}

void GUITurnPhone::Update() {
    GameObject* panel = Panel.Get();
    if (panel && panel->ActiveSelf() != IsPortrait()) panel->SetActive(IsPortrait());
}

GLOBE_COMPONENT(GUITurnPhone);
GLOBE_STARTUP(GUITurnPhoneInit) { GUITurnPhone::Init(); }

}  // namespace globe::app
