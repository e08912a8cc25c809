#pragma once
// Ray casts against the colliders of the running scene.
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

#include <limits>
#include <vector>

namespace globe {

class Physics {
public:
    static constexpr unsigned AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit of the ray on a collider whose object's layer is in `layerMask`, no farther than
    // `maxDistance`. A ray with a zero direction, or a negative distance, hits nothing. The direction
    // need not be unit length.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, unsigned layerMask = AllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        unsigned layerMask = AllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              unsigned layerMask = AllLayers);

    // The ray from `camera` through the screen point (pixels, origin bottom-left); a zero ray for a null
    // camera.
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
};

}  // namespace globe
