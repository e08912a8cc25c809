#pragma once
// A drop-down: shows the chosen option in `captionText`; a tap opens a list of the options below it
// (above it when there is no room), a tap on an option chooses it and closes the list, a tap
// elsewhere closes it. Setting the value raises onValueChanged unless set without notifying.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace globe {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 90;
    Color listColour{1, 1, 1, 1};
    Color itemTextColour{0.12f, 0.16f, 0.27f, 1};
    Event<int> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;  // wired in templates; the argument is the index

    int Value() const { return value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void OnPointerClick(const PointerEvent&) override;
    static void Bind(ClassBinder<Dropdown>& b);

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }

private:
    void Apply(int index, bool notify);
    int value = 0;
    Ref<GameObject> list;
};

}  // namespace globe
