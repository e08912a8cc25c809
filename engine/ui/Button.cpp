#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe {

void Button::Press() {
    if (!IsInteractable()) return;
    // Keep the button alive while its listeners run, even if one destroys it.
    Ref<Button> self(this);
    onClick.Raise();
    // Copied: a call may destroy this button.
    auto calls = onClickCalls;
    for (const auto& call : calls) call.Invoke();
    (void)self;
}

void Button::Bind(ClassBinder<Button>& b) { b.Field("interactable", &Button::interactable).Field("onClick", &Button::onClickCalls); }

GLOBE_COMPONENT(Button);

}  // namespace globe
