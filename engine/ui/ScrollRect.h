#pragma once
// A scroll view: dragging inside `viewport` moves `content`; released, it glides on (inertia) and slows
// down, and it never leaves the viewport's bounds (clamped). The mouse wheel over it scrolls it too.
// Optional scrollbars follow and drive it.
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"

namespace globe {

class Scrollbar;

class ScrollRect : public Selectable {
public:
    ScrollRect() { wantsLateUpdate = true; }
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rect when unset
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of velocity left after one second
    float scrollSensitivity = 60;     // screen pixels the content moves per step of the mouse wheel
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;

    // 0..1 along each axis: (0, 0) bottom-left, (0, 1) the top of the content.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    static void Bind(ClassBinder<ScrollRect>& b);

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // How far the content can move (in viewport units) along each axis; 0 when it fits.
    Vector2 Room() const;
    void Clamp();
    void SyncScrollbars();
    // Moves the content by this frame's wheel steps when the pointer is over this view.
    void ScrollByWheel();
    float Scale() const;

    bool dragging = false;
    Vector2 velocity;
    Vector2 lastDelta;
};

}  // namespace globe
