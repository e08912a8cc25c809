#pragma once
// What two fingers are doing between two frames, as the pinch and orbit controls read it.
#include "engine/core/Vector.h"

namespace globe::gestures {

// The two fingers moved the same way: their moves' x parts have one sign and their y parts have one
// sign (0 counts as positive). Fingers that do not move the same way are pinching.
inline bool SameWay(Vector2 move1, Vector2 move2) {
    return (move1.x >= 0) == (move2.x >= 0) && (move1.y >= 0) == (move2.y >= 0);
}

// The fingers now lie farther apart than they did: a spreading pinch (zooming in).
inline bool Spreading(Vector2 old1, Vector2 old2, Vector2 new1, Vector2 new2) {
    return Vector2::Distance(old1, old2) < Vector2::Distance(new1, new2);
}

}  // namespace globe::gestures
