#pragma once
// The triangles of a mesh as a hit-test shape, in the object's local frame: `sharedMesh` when set, else
// the mesh of the MeshFilter beside it, else none (then nothing hits it). Triangles are hit from both
// sides. A triangle with an index out of range is skipped.
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace globe {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // Uses a triangle list of its own (three indices per triangle into `vertices`).
    void SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles);
    // The mesh it tests against now, or null.
    const Mesh* ActiveMesh() const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    static void Bind(ClassBinder<MeshCollider>& b);

private:
    // The mesh's box, kept until the mesh or its revision changes: most rays miss it.
    mutable const Mesh* boundsOf = nullptr;
    mutable unsigned boundsRevision = 0;
    mutable Vector3 boundsMin, boundsMax;
};

}  // namespace globe
