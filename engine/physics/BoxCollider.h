#pragma once
// A box of `size` around `center` in the object's local frame (it turns and scales with the object).
// A negative size counts as its absolute value.
#include "engine/physics/Collider.h"

namespace globe {

class BoxCollider : public Collider {
public:
    Vector3 center = Vector3::zero;
    Vector3 size = Vector3::one;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    static void Bind(ClassBinder<BoxCollider>& b);

    // Where a local ray (origin `o`, direction `d`) enters the box [lo, hi]: its parameter in `t` and the
    // axis it crossed (0..2) with the side (-1 or +1). False when it misses or starts inside.
    static bool EnterBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float& t,
                         int& axis, float& side);
};

}  // namespace globe
