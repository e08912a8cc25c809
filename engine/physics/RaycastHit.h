#pragma once
// What a ray cast found: the collider, the world point on its surface, the surface normal there (unit
// length, facing the ray's origin side for meshes) and the distance along the ray.
#include "engine/core/Vector.h"

namespace globe {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    // The collider's transform; null when nothing was hit.
    Transform* transform() const;
};

}  // namespace globe
