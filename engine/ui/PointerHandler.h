#pragma once
// What a UI component implements to take pointer events from the event system.
#include "engine/core/Vector.h"

namespace globe {

struct PointerEvent {
    Vector2 position;  // screen pixels
    Vector2 delta;     // movement since the previous event
    Vector2 pressPosition;
    int pointerId = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Press and release on the same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace globe
