#pragma once
// A circle of `radius` around `offset` in the object's local space. The object's world scale stretches
// the radius by the larger of its x and y scales (the circle stays round). A negative radius counts as
// its absolute value; a zero radius leaves it empty (it overlaps nothing).
#include "engine/physics/Collider2D.h"

namespace globe {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void SetRadius(float value) { radius = value; }

    static void Bind(ClassBinder<CircleCollider2D>& b);

protected:
    void UpdateShape(const Affine2D& toWorld, Shape2D& shape) const override;
};

}  // namespace globe
