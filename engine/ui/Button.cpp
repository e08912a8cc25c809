#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe {

void Button::Press() {
    if (!IsInteractable()) return;
    // Keep the button alive while its listeners run, even if one destroys it.
    Ref<Button> self(this);
    onClick.Raise();
    (void)self;
}

void Button::Bind(ClassBinder<Button>& b) { b.Field("interactable", &Button::interactable); }

GLOBE_COMPONENT(Button);

}  // namespace globe
