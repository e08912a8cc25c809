#pragma once
// The 2-D overlap step. Once per frame, with this frame's input and before the UI event system delivers
// its presses and releases, it compares the 2-D colliders as the last frame drew them:
//   - a pair counts when both colliders are enabled on shown objects, they are on different objects and
//     at least one of them is a trigger;
//   - for each pair that starts to overlap, OnTriggerEnter2D(other collider) goes to every enabled
//     component of each of the two objects, the earlier enabled object first;
//   - when the pair stops overlapping, or one side is disabled, hidden or destroyed, OnTriggerExit2D goes
//     to the side that is still there and was told of the overlap (a side just hidden or disabled, or
//     being destroyed, gets none). A destroyed side is reported as it is destroyed (at the end of the
//     frame for Destroy), so that the other side still sees it; a hidden or disabled one at the next step.
// Exits come before enters, each in order of enabling. Handlers may hide or destroy anything.
#include "engine/core/Vector.h"

#include <vector>

namespace globe {

class Collider2D;
class Engine;

class Physics2D {
public:
    // The enabled 2-D colliders on shown objects, in order of enabling.
    static const std::vector<Collider2D*>& AllColliders();
    // Those of them whose shape, as placed now, contains the world point, in order of enabling.
    static std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);

    // Joins the engine's frame (the first enabled 2-D collider does it); safe to call repeatedly.
    static void Attach(Engine& engine);
    // Forgets every collider and overlap; each engine starts afresh.
    static void ResetForNewEngine();

private:
    friend class Collider2D;

    static void Step();
    static void Added(Collider2D* collider);
    static void Removed(Collider2D* collider);
    static void Destroyed(Collider2D* collider);
};

}  // namespace globe
