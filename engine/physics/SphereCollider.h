#pragma once
// A sphere of `radius` around `center` (both in the object's local frame). Under a non-uniform scale
// the sphere takes the largest of the three scale factors, so it stays a sphere.
#include "engine/physics/Collider.h"

namespace globe {

class SphereCollider : public Collider {
public:
    Vector3 center = Vector3::zero;
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    static void Bind(ClassBinder<SphereCollider>& b);
};

}  // namespace globe
