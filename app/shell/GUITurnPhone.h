#pragma once
// The "turn your phone" screen: while the window is taller than wide and a shown screen has no upright
// layout (PortraitLayout), a panel over everything (and taking every touch) asks the user to turn the
// phone sideways. Made once at start-up from the template "GUITurnPhone" and kept across scene loads; it
// follows the window's shape and the shown screens each frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class GUITurnPhone : public Component {
public:
    Ref<GameObject> Panel;  // shown while the window is upright over a landscape-only screen

    // Start-up: makes the screen (nothing when the template is missing).
    static void Init();

    static void Bind(ClassBinder<GUITurnPhone>& b);

protected:
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace globe::app
