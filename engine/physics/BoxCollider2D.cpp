/*
 * Builds the rectangle's world outline by mapping its four corners one by one, so that rotation
 * and uneven scale carry over; clearing first keeps an earlier outline from surviving a zero size.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace globe {

void BoxCollider2D::Bind(ClassBinder<BoxCollider2D>& b) {
    b.Inherit<Collider2D>().Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::UpdateShape(const Affine2D& toWorld, Shape2D& shape) const {
    shape.Clear();
    float w = std::abs(size.x) / 2, h = std::abs(size.y) / 2;
    if (w == 0 || h == 0) return;
    const Vector2& o = offset;
    shape.AddPath({toWorld.Apply({o.x - w, o.y - h}), toWorld.Apply({o.x - w, o.y + h}),
                   toWorld.Apply({o.x + w, o.y + h}), toWorld.Apply({o.x + w, o.y - h})});
}

GLOBE_COMPONENT(BoxCollider2D);

}  // namespace globe
