#pragma once
// A scrollbar: `value` 0..1 places `handleRect` along the bar, `size` 0..1 is the handle's share of it.
// Dragging the handle changes the value and raises onValueChanged.
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"

namespace globe {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size; }
    void SetSize(float s);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;

    static void Bind(ClassBinder<Scrollbar>& b);

protected:
    void Start() override { Place(); }

private:
    void Apply(float v, bool notify);
    void Place();
    bool Vertical() const {
        return direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
    }
    float value = 0;
    float size = 0.2f;
};

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::ScrollbarDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
