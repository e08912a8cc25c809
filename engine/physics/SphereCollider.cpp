/*
 * Casts a ray against a scaled sphere by solving a quadratic for the distance, and reports the
 * nearer, entering intersection.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace globe {

void SphereCollider::Bind(ClassBinder<SphereCollider>& b) {
    b.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 s = transform()->LossyScale();
    float r = radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    Vector3 c = transform()->TransformPoint(center);
    Vector3 oc = ray.origin - c;
    // With a unit direction the distance solves t² + 2bt + q = 0. From 5 units away, aimed at the
    // centre of a sphere of radius 0.5, b is -5, q 24.75 and t 4.5.
    float b = Vector3::Dot(oc, ray.direction);
    float q = oc.SqrMagnitude() - r * r;
    // An origin inside the sphere reports no hit.
    if (q < 0) return false;
    float disc = b * b - q;
    if (disc < 0 || r <= 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = (hit.point - c).Normalized();
    return true;
}

GLOBE_COMPONENT(SphereCollider);

}  // namespace globe

