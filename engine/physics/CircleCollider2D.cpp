/*
 * Places a circle in the world by mapping its centre through the full transform and scaling its
 * radius by one factor, MaxScale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace globe {

void CircleCollider2D::Bind(ClassBinder<CircleCollider2D>& b) {
    b.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::UpdateShape(const Affine2D& toWorld, Shape2D& shape) const {
    shape.SetCircle(toWorld.Apply(offset), std::abs(radius) * toWorld.MaxScale());
}

GLOBE_COMPONENT(CircleCollider2D);

}  // namespace globe
