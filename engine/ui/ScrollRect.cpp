/*
 * Moves the content's local position inside the viewport in answer to drags, the wheel, the glide
 * after a release and direct calls. Drags and the wheel first move the content freely, then Clamp
 * reads the place back as a 0..1 position and writes it again, which pulls it within bounds. Drags
 * also leave a velocity that LateUpdate spends once the drag has ended. Every write ends by
 * bringing the scrollbars up to date.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace globe {

void ScrollRect::Bind(ClassBinder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : rectTransform(); }

float ScrollRect::Scale() const {
    RectTransform* v = View();
    float s = v ? v->LossyScale().x : 1;
    // Callers divide by this, so a view scaled to zero counts as unscaled.
    return s == 0 ? 1 : s;
}

Vector2 ScrollRect::Room() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vector2 cs = c->Size(), vs = v->Size();
    // Content smaller than the viewport gives 0 rather than a negative room, and the position code
    // tests for that before it divides.
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

// The content's offset: x measured leftwards from its left edge at the viewport's left edge, y
// upwards from its top edge at the viewport's top edge (scrolling down a list raises y).
Vector2 ScrollRect::NormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {0, 1};
    Rect vr = v->GetRect();
    Rect cr = c->GetRect();
    Vector3 p = c->LocalPosition();
    float left = p.x + cr.x, top = p.y + cr.y + cr.height;
    Vector2 room = Room();
    float nx = room.x > 0 ? (vr.x - left) / room.x : 0;
    // With a viewport 300 high and content 1000 high the room is 700; a content top 350 above the
    // viewport's top gives 1 - 350 / 700 = 0.5. Content that fits reads as 1, its top, and as 0,
    // its left edge, along x.
    float ny = room.y > 0 ? 1 - (top - (vr.y + vr.height)) / room.y : 1;
    return {Mathf::Clamp01(nx), Mathf::Clamp01(ny)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Vector2 before = NormalizedPosition();
    Rect vr = v->GetRect();
    Rect cr = c->GetRect();
    Vector2 room = Room();
    Vector3 p = c->LocalPosition();
    // The inverse of NormalizedPosition, solved for the local position. An axis that is switched
    // off keeps its place.
    if (horizontal) p.x = vr.x - Mathf::Clamp01(position.x) * room.x - cr.x;
    if (vertical) p.y = vr.y + vr.height + (1 - Mathf::Clamp01(position.y)) * room.y - (cr.y + cr.height);
    c->SetLocalPosition(p);
    SyncScrollbars();
    // Compared after the move, so setting the position it already has raises nothing.
    if (NormalizedPosition() != before) onValueChanged.Raise(NormalizedPosition());
}

// Works because reading limits the position to 0..1 and writing turns that back into a place
// within bounds.
void ScrollRect::Clamp() { SetNormalizedPosition(NormalizedPosition()); }

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    if (!IsInteractable()) return;
    dragging = true;
    // Taking hold of the content stops a glide still under way.
    velocity = {};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    if (!dragging || !c) return;
    // Pointer movement comes in screen pixels and the content moves in local units: 30 pixels at
    // scale 2 are 15 units.
    Vector2 delta = e.delta * (1 / Scale());
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vector3 p = c->LocalPosition();
    c->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    Clamp();
    // The lower limit keeps a frame with no elapsed time from dividing by zero. The velocity is in
    // units per second, and the last drag event's value starts the glide.
    float dt = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    velocity = delta * (1 / dt);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging = false; }

void ScrollRect::ScrollByWheel() {
    const Vector2 wheel = Input::MouseScrollDelta();
    RectTransform* c = content.Get();
    if ((wheel.x == 0 && wheel.y == 0) || !c || dragging || !IsInteractable()) return;
    // Only the scroll view the pointer is over, and only where nothing covers it.
    const Graphic* hit = EventSystem::Hit(Input::MousePosition());
    // The topmost graphic may be a row deep inside the content, so any descendant of this view
    // counts.
    if (!hit || !hit->transform()->IsChildOf(transform())) return;
    const float step = scrollSensitivity / Scale();
    Vector3 p = c->LocalPosition();
    if (vertical) p.y -= wheel.y * step;  // the wheel turned up shows what is above
    // A view that scrolls only sideways takes the ordinary wheel as well; where both axes scroll,
    // it stays with the vertical one.
    if (horizontal && !vertical) p.x += wheel.y * step;
    if (horizontal) p.x -= wheel.x * step;
    c->SetLocalPosition(p);
    velocity = {};
    Clamp();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    ScrollByWheel();
    float dt = Time::UnscaledDeltaTime();
    // Below one unit per second the glide counts as over, and the other branch clears what is
    // left.
    if (!dragging && inertia && velocity.SqrMagnitude() > 1) {
        Vector3 p = c->LocalPosition();
        c->SetLocalPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
        // Raising the rate to the elapsed time makes the slowing independent of the frame rate: at
        // 0.135, half a second leaves about 0.37 of the velocity.
        velocity = velocity * std::pow(decelerationRate, dt);
        Clamp();
        Vector2 after = NormalizedPosition();
        // Hitting an end stops the glide along that axis.
        if (after.x <= 0 || after.x >= 1) velocity.x = 0;
        if (after.y <= 0 || after.y >= 1) velocity.y = 0;
    } else if (!dragging) {
        velocity = {};
        // Clamped even at rest, since the content or viewport may have changed size since the last
        // frame.
        Clamp();
    }
    SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
    Vector2 n = NormalizedPosition();
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    // A viewport of 300 over content of 1000 gives a handle of 0.3; empty content gives a full
    // one.
    auto share = [](float view, float all) { return all > 0 ? Mathf::Clamp01(view / all) : 1.0f; };
    if (auto* bar = verticalScrollbar.Get()) {
        bar->SetSize(share(v->Size().y, c->Size().y));
        // Set without notifying, so a bar that merely follows the content does not report a change
        // of its own.
        bar->SetValueWithoutNotify(n.y);
    }
    if (auto* bar = horizontalScrollbar.Get()) {
        bar->SetSize(share(v->Size().x, c->Size().x));
        bar->SetValueWithoutNotify(n.x);
    }
}

GLOBE_COMPONENT(ScrollRect);

}  // namespace globe
