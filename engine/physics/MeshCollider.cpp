/*
 * Tests a ray against a triangle mesh and keeps the nearest hit. The ray is moved into local space
 * and checked against the mesh's cached box first; only if it starts inside or enters that box is
 * each triangle tried.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"

#include <cmath>
#include <limits>

namespace globe {

void MeshCollider::Bind(ClassBinder<MeshCollider>& b) { b.Field("sharedMesh", &MeshCollider::sharedMesh); }

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    // A new mesh replaces the pointer, so other holders of the previous one keep their triangles
    // unchanged.
    sharedMesh = std::move(mesh);
}

const Mesh* MeshCollider::ActiveMesh() const {
    if (sharedMesh) return sharedMesh.get();
    if (auto* filter = GetComponent<MeshFilter>()) return filter->SharedMesh().get();
    return nullptr;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Mesh* mesh = ActiveMesh();
    if (!mesh || mesh->triangles.size() < 3) return false;
    if (boundsOf != mesh || boundsRevision != mesh->Revision()) {
        Vector3 c, e;
        mesh->Bounds(c, e);
        boundsMin = c - e;
        boundsMax = c + e;
        boundsOf = mesh;
        boundsRevision = mesh->Revision();
    }
    Ray local = ToLocal(ray);
    const Vector3& o = local.origin;
    const Vector3& d = local.direction;
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && o[i] >= boundsMin[i] && o[i] <= boundsMax[i];
    // EnterBox returns false for a start inside the box, where triangles can still lie ahead, so
    // that case must skip it.
    if (!inside) {
        float tBox = 0;
        int axis = 0;
        float side = 0;
        if (!BoxCollider::EnterBox(o, d, boundsMin, boundsMax, tBox, axis, side) || tBox > maxDistance) return false;
    }

    const auto& v = mesh->vertices;
    const auto& tri = mesh->triangles;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
        const Vector3& a = v[tri[i]];
        Vector3 e1 = v[tri[i + 1]] - a;
        Vector3 e2 = v[tri[i + 2]] - a;
        Vector3 p = Vector3::Cross(d, e2);
        float det = Vector3::Dot(e1, p);
        // Near zero, the ray is parallel to the triangle or the triangle has no area, and the
        // division below would blow up.
        if (std::abs(det) < 1e-12f) continue;
        float inv = 1 / det;
        Vector3 s = o - a;
        float u = Vector3::Dot(s, p) * inv;
        if (u < 0 || u > 1) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float w = Vector3::Dot(d, q) * inv;
        if (w < 0 || u + w > 1) continue;
        // The hit point is a + u*e1 + w*e2. With a at the origin, e1 (1,0,0), e2 (0,1,0), and a
        // ray from (0.25,0.25,-2) along (0,0,1), u and w are 0.25 and t is 2.
        float t = Vector3::Dot(e2, q) * inv;
        if (t < 0 || t > maxDistance || t >= best) continue;
        best = t;
        Vector3 n = Vector3::Cross(e1, e2);
        // Flipped to face the ray's origin, whichever way the triangle is wound.
        bestNormal = Vector3::Dot(n, d) > 0 ? -n : n;
    }
    if (best == std::numeric_limits<float>::infinity()) return false;
    FillHit(ray, best, bestNormal, hit);
    return true;
}

GLOBE_COMPONENT(MeshCollider);

}  // namespace globe

