/*
 * Holds an on/off value and keeps the graphic, the rest of the group and the listeners in step
 * with it. Clicks and both setters end in Apply, which stores the value, shows or hides the
 * graphic, switches off other toggles of the same group and then notifies. A value bound from data
 * is written straight to the field, so Start brings the graphic in line with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace globe {

void Toggle::Bind(ClassBinder<Toggle>& b) {
    b.Field("interactable", &Toggle::interactable)
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChangedCalls);
}

void Toggle::Start() {
    if (auto* g = graphic.Get()) g->SetActive(isOn);
}

void Toggle::SetIsOn(bool value) { Apply(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isOn && group && !group->allowSwitchOff) return;  // a group keeps one on
    SetIsOn(!isOn);
}

void Toggle::Apply(bool value, bool notify) {
    // Setting the value it already has does nothing and notifies nobody, so a listener that sets
    // the same value again does not loop.
    if (value == isOn) return;
    isOn = value;
    if (auto* g = graphic.Get()) g->SetActive(isOn);
    // The nested calls pass false and so skip this block, which ends the recursion after one
    // level. The others go off, and notify, before this toggle does.
    if (isOn && group) {
        // Turn the other members of the group off.
        if (Engine* e = Engine::Current())
            for (GameObject* root : e->Roots())
                for (Toggle* other : root->GetComponentsInChildren<Toggle>(true))
                    if (other != this && other->group.Get() == group.Get() && other->isOn) other->Apply(false, notify);
    }
    if (!notify) return;
    Ref<Toggle> self(this);
    // Copied because a listener may destroy the toggle and its list with it; self tells afterwards
    // whether it still exists.
    auto calls = onValueChangedCalls;
    onValueChanged.Raise(isOn);
    if (!self) return;  // a listener destroyed the toggle
    for (auto call : calls) {
        call.argument = value ? "true" : "false";
        call.Invoke();
    }
}

void ToggleGroup::Bind(ClassBinder<ToggleGroup>& b) { b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

GLOBE_COMPONENT(Toggle);
GLOBE_COMPONENT(ToggleGroup);

}  // namespace globe
