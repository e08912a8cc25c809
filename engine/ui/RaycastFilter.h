#pragma once
// What a component beside a UI graphic implements to narrow where that graphic takes touches: a point
// inside the graphic's rect counts only when every enabled filter on its object accepts it (a map's
// region answers for its own shape, not its box).
#include "engine/core/Vector.h"

namespace globe {

class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // `screenPoint` in pixels, as the event system sees it.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;
};

}  // namespace globe
