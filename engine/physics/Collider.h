#pragma once
// The base of the 3-D colliders that ray casts (Physics::Raycast) and collider taps (ColliderTap) hit.
// Only enabled colliders on shown objects take part; the object's layer decides which layer masks see
// it. Colliders have no physical response: they are hit-test shapes.
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace globe {

class Collider : public Component {
public:
    // The enabled colliders on shown objects, in order of enabling.
    static const std::vector<Collider*>& AllColliders() { return enabled; }

    // The nearest point where the world-space ray `ray` (unit direction) enters this shape within
    // `maxDistance`; false when it misses, or starts inside a sphere or box (a ray from inside never
    // hits that shape's surface from outside).
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    Collider() { wantsUpdate = wantsLateUpdate = false; }
    void OnEnable() override;
    void OnDisable() override;

    // The world ray in this object's local frame; the direction keeps the scale, so a parameter t along
    // it is the same distance t along the world ray.
    Ray ToLocal(const Ray& ray) const;
    // Fills `hit` from a local point and normal at world distance `t`.
    void FillHit(const Ray& worldRay, float t, const Vector3& localNormal, RaycastHit& hit) const;

private:
    static inline std::vector<Collider*> enabled;
};

}  // namespace globe
