/*
 * Answers overlap queries for 2-D shapes and reports the collider's enabling, disabling and
 * destruction to Physics2D. The queries go through WorldShape, which has the subclass bring the
 * one stored shape up to date with the current transform.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"

namespace globe {

void Collider2D::Bind(ClassBinder<Collider2D>& b) {
    b.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() { Physics2D::Added(this); }

// This only leaves the list; the other side hears of the exit in the next Step. OnDestroy reports
// it at once.
void Collider2D::OnDisable() { Physics2D::Removed(this); }

void Collider2D::OnDestroy() { Physics2D::Destroyed(this); }

const Shape2D& Collider2D::WorldShape() const {
    Affine2D toWorld;
    if (Transform* t = transform()) {
        Matrix4x4 m = t->LocalToWorldMatrix();
        // The matrix's x column, y column and translation, with z dropped.
        toWorld = {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
    }
    UpdateShape(toWorld, world);
    return world;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return WorldShape().Contains({worldPoint.x, worldPoint.y});
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    return Shape2D::Overlap(WorldShape(), other.WorldShape());
}

Rect Collider2D::Bounds() const {
    const Shape2D& shape = WorldShape();
    if (shape.Empty()) return {};
    const Bounds2D& b = shape.Bounds();
    return Rect::MinMaxRect(static_cast<float>(b.xMin), static_cast<float>(b.yMin),
                            static_cast<float>(b.xMax), static_cast<float>(b.yMax));
}

GLOBE_COMPONENT(Collider2D);

}  // namespace globe
