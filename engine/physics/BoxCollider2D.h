#pragma once
// A rectangle of `size` (width, height) centred on `offset` in the object's local space; it turns and
// scales with the object. A negative size counts as its absolute value; a zero width or height leaves
// it empty (it overlaps nothing).
#include "engine/physics/Collider2D.h"

namespace globe {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one;

    void SetSize(Vector2 value) { size = value; }

    static void Bind(ClassBinder<BoxCollider2D>& b);

protected:
    void UpdateShape(const Affine2D& toWorld, Shape2D& shape) const override;
};

}  // namespace globe
