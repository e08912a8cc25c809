#pragma once
// The "turn your phone" screen: while the window is taller than wide and a shown screen has no upright
// layout (PortraitLayout), a panel over everything (and taking every touch) asks the user to turn the
// phone sideways. Made once at start-up from the template "GUITurnPhone" and kept across scene loads; it
// follows the window's shape and the shown screens each frame. Its back button leaves the covered screen
// for a phone locked upright: it presses that screen's own back or close button.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace globe::app {

class GUITurnPhone : public Component {
public:
    Ref<GameObject> Panel;  // shown while the window is upright over a landscape-only screen
    Ref<Button> ButtonBack;

    // Start-up: makes the screen (nothing when the template is missing).
    static void Init();

    static void Bind(ClassBinder<GUITurnPhone>& b);

    // Presses the back or close button of the topmost landscape-only screen; false when none has one.
    bool Back();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace globe::app
