/*
 * Positions a catalogue entry by its distance below the container's top, which becomes a negative
 * anchored y.
 */
#include "app/textbook/UISetRectHeight.h"

namespace globe::app {

void UISetRectHeight::Bind(ClassBinder<UISetRectHeight>& b) {
    b.Field("height", &UISetRectHeight::height).Field("childNode", &UISetRectHeight::childNode);
}

void UISetRectHeight::Awake() { rt = rectTransform(); }

void UISetRectHeight::Place(float x, float y) {
    // Falls back to the component's own rect while `rt` is unset, as before Awake.
    if (RectTransform* r = rt ? rt.Get() : rectTransform()) r->SetAnchoredPosition({x, -y});
}

float UISetRectHeight::X() const {
    const RectTransform* r = rt ? rt.Get() : rectTransform();
    return r ? r->AnchoredPosition().x : 0;
}

GLOBE_COMPONENT(UISetRectHeight);

}  // namespace globe::app
