/*
 * Keeps a value and a handle size, both limited to 0..1 by the setters, and shows them by moving
 * the handle's anchors. Setters and drags all end in Place; only a notifying call that really
 * changes the value raises the event.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe {

void Scrollbar::Bind(ClassBinder<Scrollbar>& b) {
    b.Field("interactable", &Scrollbar::interactable)
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value)
        .Field("size", &Scrollbar::size);
}

void Scrollbar::SetValue(float v) { Apply(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Apply(v, false); }

void Scrollbar::SetSize(float s) {
    size = Mathf::Clamp01(s);
    Place();
}

void Scrollbar::Apply(float v, bool notify) {
    v = Mathf::Clamp01(v);
    bool changed = v != value;
    value = v;
    Place();
    // Raised last, so listeners find the new value stored and the handle already moved.
    if (changed && notify) onValueChanged.Raise(value);
}

void Scrollbar::Place() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    // The handle's near edge travels only over what the handle leaves free: value 0.5 with size
    // 0.2 starts at 0.4 and ends at 0.6.
    float start = (reversed ? 1 - value : value) * (1 - size);
    if (Vertical()) {
        h->SetAnchorMin({0, start});
        h->SetAnchorMax({1, start + size});
    } else {
        h->SetAnchorMin({start, 0});
        h->SetAnchorMax({start + size, 1});
    }
    // With no extra size or offset, the anchors alone decide the handle's rect.
    h->SetSizeDelta({0, 0});
    h->SetAnchoredPosition({0, 0});
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    RectTransform* bar = rectTransform();
    // A handle that fills the bar has nowhere to go, and its travel of 0 would be a divisor below.
    if (!IsInteractable() || !bar || size >= 1) return;
    float scale = bar->LossyScale().x == 0 ? 1 : bar->LossyScale().x;
    float length = (Vertical() ? bar->Size().y : bar->Size().x) * (1 - size);
    if (length <= 0) return;
    // On a bar 200 units long with size 0.2 the travel is 160, so 16 pixels at scale 1 change the
    // value by 0.1.
    float d = (Vertical() ? e.delta.y : e.delta.x) / scale / length;
    bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    SetValue(value + (reversed ? -d : d));
}

GLOBE_COMPONENT(Scrollbar);

}  // namespace globe
