/*
 * Casts rays against the enabled colliders. Both Raycast forms end in RaycastAll, which collects a
 * hit from each collider that passes the layer mask and sorts them, so the single-hit forms take
 * the first.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace globe {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask) {
    std::vector<RaycastHit> hits;
    float length = ray.direction.Magnitude();
    if (length <= 0 || maxDistance < 0) return hits;
    // Unit length makes t a world distance: direction (0,0,2) would otherwise halve the distances.
    Ray unit{ray.origin, ray.direction / length};
    // A copy: a collider's own code never runs here, but the list must not move under the loop.
    std::vector<Collider*> colliders = Collider::AllColliders();
    for (Collider* c : colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        int layer = c->gameObject()->Layer();
        // The range test comes first because shifting by a negative count or by 32 is undefined. A
        // mask of 4 admits layer 2 alone.
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
        RaycastHit hit;
        if (c->Raycast(unit, maxDistance, hit)) hits.push_back(hit);
    }
    // Stable, so equal distances stay in order of enabling.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

Ray Physics::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    // RaycastAll finds nothing along a zero direction.
    if (!camera) return {Vector3::zero, Vector3::zero};
    return camera->ScreenPointToRay(screenPoint);
}

}  // namespace globe
