#pragma once
// An on/off switch: tapping it flips `isOn` (when interactable) and shows `graphic` only while on.
// Toggles of one ToggleGroup are exclusive: turning one on turns the others off.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace globe {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<GameObject> graphic;  // the check mark
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;  // wired in templates; the argument is "true"/"false"

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEvent&) override;
    static void Bind(ClassBinder<Toggle>& b);

protected:
    void Start() override;

private:
    void Apply(bool value, bool notify);
    bool isOn = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    static void Bind(ClassBinder<ToggleGroup>& b);
};

}  // namespace globe
