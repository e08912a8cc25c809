#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe {

void Button::Press() {
    if (!IsInteractable()) return;
    // A listener may destroy this button: copy what is needed first and stop once it is gone.
    Ref<Button> self(this);
    auto calls = onClickCalls;
    onClick.Raise();
    if (!self) return;
    for (const auto& call : calls) call.Invoke();
}

void Button::Bind(ClassBinder<Button>& b) { b.Field("interactable", &Button::interactable).Field("onClick", &Button::onClickCalls); }

GLOBE_COMPONENT(Button);

}  // namespace globe
