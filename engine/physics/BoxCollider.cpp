/*
 * Tests rays against a box by moving the ray into the object's local frame, clipping it there
 * against three pairs of parallel planes, and letting FillHit turn the result back into world
 * space.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

namespace globe {

void BoxCollider::Bind(ClassBinder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

bool BoxCollider::EnterBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float& t,
                           int& axis, float& side) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    axis = -1;
    side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes cannot cross them, and dividing by zero could give
        // NaN; it only has to lie between them.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        float s = -1;
        // For planes at -0.5 and 0.5, origin 2 and direction -1 give 2.5 and 1.5; the swap makes
        // 1.5 the entry, through the high side.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            side = s;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0) return false;
    t = tNear;
    return true;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 half{std::abs(size.x) / 2, std::abs(size.y) / 2, std::abs(size.z) / 2};
    Ray local = ToLocal(ray);
    float t = 0;
    int axis = 0;
    float side = 0;
    if (!EnterBox(local.origin, local.direction, center - half, center + half, t, axis, side) || t > maxDistance)
        return false;
    Vector3 n = Vector3::zero;
    n[axis] = side;
    FillHit(ray, t, n, hit);
    return true;
}

GLOBE_COMPONENT(BoxCollider);

}  // namespace globe

