#pragma once
// The screen of the main AR scene: the category panel (GoSelect with Button0..Button13, each naming its
// category by its scene object name), back to the panel, exit to the entry scene, the globe model
// choice, the quiz and the music switch. While it exists the router follows the tracking events.
// Unset buttons are skipped.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <array>
#include <string>

namespace globe::app {

class GUISceneMainAR : public Component {
public:
    static inline Ref<GUISceneMainAR> sole;
    Ref<Button> ButtonExit;
    Ref<Button> ButtonBack;
    Ref<Button> ButtonSetTarget;
    Ref<Button> Button0, Button1, Button2, Button3, Button4, Button5, Button6;
    Ref<Button> Button7, Button8, Button9, Button10, Button11, Button12, Button13;
    Ref<Button> ButtonQA;
    Ref<Toggle> ToggleChangebgm;
    Ref<GameObject> GoSelect;

    // Shows or hides the whole screen; nothing without a screen.
    static void Visible(bool visible);

    static void ResetForNewEngine() { sole.Reset(); }
    static void Bind(ClassBinder<GUISceneMainAR>& b);

    GUISceneMainAR() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::array<Ref<Button>*, 14> CategoryButtons();
    void ButtonClick(const std::string& sort);
    void OnChangebgm(bool b);
};

}  // namespace globe::app
