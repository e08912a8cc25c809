/*
 * Edits a line of UTF-8 text at its end while focused. Each change, typed or set from code, passes
 * through Apply, which enforces the limit, stores the text, updates the display and then notifies.
 * The static `focusedField` keeps focus to one field at a time.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/TextMetrics.h"

namespace globe {
namespace {

// Drops the last whole UTF-8 character.
void PopCharacter(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: in 61 C3 A9 it stops at C3,
    // leaving 61.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        NextCodePoint(s, i);
        ++n;
    }
    return n;
}

}  // namespace

void InputField::Bind(ClassBinder<InputField>& b) {
    b.Field("interactable", &InputField::interactable)
        .Field("text", &InputField::content)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(std::string value) { Apply(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Apply(std::move(value), false); }

void InputField::Apply(std::string value, bool notify) {
    if (characterLimit > 0) {
        std::string limited;
        size_t n = 0;
        // Counts characters, not bytes, so the cut never splits one: a limit of 3 can keep more
        // than 3 bytes.
        for (size_t i = 0; i < value.size() && n < static_cast<size_t>(characterLimit); ++n) {
            size_t start = i;
            NextCodePoint(value, i);
            limited.append(value, start, i - start);
        }
        value = std::move(limited);
    }
    // Compared after the cut, so text that is cut back to the present content raises nothing.
    if (value == content) return;
    content = std::move(value);
    Show();
    if (notify) onValueChanged.Raise(content);
}

void InputField::Show() {
    if (auto* t = textComponent.Get()) t->SetText(content);
    if (auto* p = placeholder.Get()) p->SetActive(content.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused) return;
    // The other field raises its onEndEdit before this one takes the focus.
    if (InputField* other = focusedField.Get(); other && other != this) other->DeactivateInputField();
    focused = true;
    focusedField = this;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that disables or deactivates this field does not
    // raise it again.
    focused = false;
    if (focusedField.Get() == this) focusedField.Reset();
    Ref<InputField> self(this);
    onEndEdit.Raise(content);
}

void InputField::Update() {
    if (!focused) return;
    std::string next = content;
    if (!Input::TypedText().empty()) next += Input::TypedText();
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(next);
    // Input that passes the limit is dropped whole: with a limit of 5 and 4 characters present, 3
    // more add none. The second test still lets Backspace shorten text that is already too long.
    if (characterLimit > 0 && CountCharacters(next) > static_cast<size_t>(characterLimit) &&
        CountCharacters(next) > CountCharacters(content))
        next = content;
    if (next != content) SetText(next);
    // Checked after the text is applied, so onEndEdit gets what was typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    // A tap outside the field ends the edit.
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        Graphic* hit = EventSystem::Hit(Input::GetTouch(0).position);
        if (!hit || !hit->transform()->IsChildOf(transform())) DeactivateInputField();
    }
}

GLOBE_COMPONENT(InputField);

}  // namespace globe
