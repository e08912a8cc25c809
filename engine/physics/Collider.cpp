#include "engine/physics/Collider.h"

#include "engine/physics/ColliderTap.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace globe {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Collider::OnEnable() {
    enabled.push_back(this);
    // The first collider joins the frame, as the first canvas does for the UI.
    if (Engine* engine = Engine::Current()) ColliderTap::Attach(*engine);
}

void Collider::OnDisable() { std::erase(enabled, this); }

Ray Collider::ToLocal(const Ray& ray) const {
    Matrix4x4 toLocal = transform()->WorldToLocalMatrix();
    return {toLocal.MultiplyPoint3x4(ray.origin), toLocal.MultiplyVector(ray.direction)};
}

void Collider::FillHit(const Ray& worldRay, float t, const Vector3& localNormal, RaycastHit& hit) const {
    // Normals take the inverse scale so that they stay perpendicular under a non-uniform scale.
    Vector3 s = transform()->LossyScale();
    auto inv = [](float v) { return v != 0 ? 1 / v : 0.0f; };
    Vector3 n = transform()->Rotation() * Vector3{localNormal.x * inv(s.x), localNormal.y * inv(s.y), localNormal.z * inv(s.z)};
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = worldRay.origin + worldRay.direction * t;
    hit.normal = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::zero;
}

}  // namespace globe
