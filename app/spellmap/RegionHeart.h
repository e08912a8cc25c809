#pragma once
// The point deepest inside a region's shape (the one farthest from its outline), where a label or a
// finger sits most surely on the region, whatever its shape: a ring (Hebei round Beijing and Tianjin)
// or a crescent (Inner Mongolia) may have its box's centre outside itself.
#include "engine/core/Vector.h"

#include <vector>

namespace globe::app {

struct RegionHeart {
    Vector2 point;    // in the shape's own space
    float depth = 0;  // its distance from the outline; 0 for an empty shape
};

// The shape is closed paths under the even-odd rule; found to within a hundredth of the shape's size.
RegionHeart DeepestPoint(const std::vector<std::vector<Vector2>>& paths);

}  // namespace globe::app
