/*
 * Shows a panel while the window is upright and some shown screen does not fit that shape, and
 * offers a way back out of the covered screen. Init makes one object that outlives scene loads,
 * and Update compares the wanted state with the panel each frame. Back searches the other canvases
 * for a button to press.
 */
#include "app/shell/GUITurnPhone.h"

#include "app/shell/PortraitLayout.h"

#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <vector>

namespace globe::app {

void GUITurnPhone::Bind(ClassBinder<GUITurnPhone>& b) {
    b.Field("Panel", &GUITurnPhone::Panel).Field("ButtonBack", &GUITurnPhone::ButtonBack);
}

void GUITurnPhone::Start() {
    if (Button* b = ButtonBack.Get()) b->onClick.Add([this] { Back(); }, this);
    Update();
}

bool GUITurnPhone::Back() {
    const Canvas* own = GetComponent<Canvas>();
    std::vector<Canvas*> covered;
    // Leaves out this screen's own canvas and those with an upright layout.
    for (Canvas* c : ScreenCanvases())
        if (c != own && !c->gameObject()->GetComponent<PortraitLayout>()) covered.push_back(c);
    // Topmost first; canvases with equal order keep their sequence.
    std::stable_sort(covered.begin(), covered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder > b->SortingOrder; });
    // All three names are tried on one canvas before the next, so a ButtonExit on top wins over a
    // ButtonBack below it.
    for (Canvas* c : covered)
        for (const char* name : {"ButtonBack", "ButtonClose", "ButtonExit"})
            for (Button* b : c->gameObject()->GetComponentsInChildren<Button>())
                if (b->gameObject()->Name() == name && b->IsInteractable()) {
                    b->Press();
                    // Stops at once, as the press may have destroyed canvases still in the list.
                    return true;
                }
    return false;
}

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
