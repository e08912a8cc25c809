#pragma once
// The base of the 2-D overlap areas (box, circle, polygon). A shape is given in the object's local
// space, moved by `offset` (for a UI object: its local units, relative to its pivot), and placed in the
// world by the object's world transform, x and y only; so under a screen-space canvas shapes meet in
// screen pixels, with every scaled or moved parent taken into account.
//
// Once per frame Physics2D finds which pairs overlap, among the enabled colliders on shown objects of
// which at least one is a trigger, and tells the components of both objects (OnTriggerEnter2D,
// OnTriggerExit2D). Colliders have no physical response: they only report overlaps.
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/physics/Shape2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <cstdint>

namespace globe {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset = Vector2::zero;

    // True when the world point lies inside the shape as its object is placed now (whether or not the
    // collider is enabled).
    bool OverlapPoint(Vector2 worldPoint) const;
    // True when this shape and the other's overlap as they are placed now (touching counts).
    bool Overlaps(const Collider2D& other) const;
    // The smallest world rectangle around the shape as placed now; zero size when the shape is empty.
    Rect Bounds() const;

    // The shape in world space as placed now; kept until the object moves or the shape changes.
    const Shape2D& WorldShape() const;

    static void Bind(ClassBinder<Collider2D>& b);

protected:
    Collider2D() { wantsUpdate = wantsLateUpdate = false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Rebuilds `shape` for the object's local-to-world map (offset not yet applied) unless what it
    // holds was built for the same map and shape.
    virtual void UpdateShape(const Affine2D& toWorld, Shape2D& shape) const = 0;

private:
    friend class Physics2D;

    mutable Shape2D world;
    std::uint64_t enableOrder = 0;  // set by Physics2D each time it is enabled
};

}  // namespace globe
