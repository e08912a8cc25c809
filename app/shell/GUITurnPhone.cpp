#include "app/shell/GUITurnPhone.h"

#include "app/shell/PortraitLayout.h"

#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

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

void GUITurnPhone::Update() {
    GameObject* panel = Panel.Get();
    if (!panel) return;
    const bool show =
        PortraitLayout::IsPortrait() && !PortraitLayout::EveryScreenFitsUpright(gameObject()->GetComponent<Canvas>());
    if (panel->ActiveSelf() != show) panel->SetActive(show);
}

GLOBE_COMPONENT(GUITurnPhone);
GLOBE_STARTUP(GUITurnPhoneInit) { GUITurnPhone::Init(); }

}  // namespace globe::app
