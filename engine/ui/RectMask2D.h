#pragma once
// Clips the drawing of everything below it (its own graphics and its descendants') to its rect, for
// scroll views. Nested masks clip to the overlap of their rects. A disabled mask clips nothing.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace globe {

class RectMask2D : public Component {
public:
    // Shrinks (positive) or grows (negative) the clip rect on each side: left, bottom, right, top.
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;

    // The clip rect on screen (pixels, origin bottom-left) of the overlay canvas it is under; an empty
    // rect when it has no rect transform.
    Rect ScreenRect() const;

    static void Bind(ClassBinder<RectMask2D>& b);
    RectMask2D() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe
