#pragma once
// A one-line text entry: a tap focuses it; typed text is appended (up to `characterLimit` characters,
// 0 for none), Backspace removes the last character, Return ends the edit (onEndEdit), a tap elsewhere
// ends it too. `textComponent` shows the text, `placeholder` shows while it is empty.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace globe {

class InputField : public Selectable {
public:
    InputField() { wantsUpdate = true; }
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return content; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }
    static void Bind(ClassBinder<InputField>& b);

    // The focused field, if any: the backend turns text input on while one is focused.
    static InputField* Focused() { return focusedField.Get(); }

protected:
    void Start() override { Show(); }
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }

private:
    void Apply(std::string value, bool notify);
    void Show();
    std::string content;
    bool focused = false;
    static inline Ref<InputField> focusedField;
};

}  // namespace globe
