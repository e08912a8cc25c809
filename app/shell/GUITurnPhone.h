#pragma once
// The "turn your phone" screen: every screen of the app is laid out for a landscape window, so while
// the window is taller than wide a panel over everything (and taking every touch) asks the user to turn
// the phone sideways. Made once at start-up from the template "GUITurnPhone" and kept across scene
// loads; it follows the window's shape each frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class GUITurnPhone : public Component {
public:
    Ref<GameObject> Panel;  // shown while the window is portrait

    // Start-up: makes the screen (nothing when the template is missing).
    static void Init();
    static bool IsPortrait();

    static void Bind(ClassBinder<GUITurnPhone>& b);

protected:
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace globe::app
