#pragma once
// A button: raises onClick when pressed and released on it while interactable. A click handler may
// destroy the button's own screen.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace globe {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

protected:
    Selectable() { wantsUpdate = wantsLateUpdate = false; }
};

class Button : public Selectable {
public:
    Event<> onClick;
    // Calls wired in the template ("onClick": [{"target": "...", "method": "..."}]), run after onClick.
    std::vector<PersistentCall> onClickCalls;
    // Presses the button as a tap would (if interactable).
    void Press();
    void OnPointerClick(const PointerEvent&) override { Press(); }

    static void Bind(ClassBinder<Button>& b);
};

}  // namespace globe
