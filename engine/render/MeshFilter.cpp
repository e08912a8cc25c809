#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

#include <array>

namespace globe {

void MeshFilter::Bind(ClassBinder<MeshFilter>& b) {
    b.Field("mesh", &MeshFilter::mesh).Field("primitive", &MeshFilter::primitive);
}

const std::shared_ptr<Mesh>& MeshFilter::SharedMesh() {
    if (mesh || primitive == PrimitiveType::None) return mesh;
    // Primitives are shared process-wide: they never change, and a globe scene has hundreds of quads.
    static std::array<std::shared_ptr<Mesh>, 6> shared;
    auto& slot = shared[static_cast<size_t>(primitive)];
    if (!slot) slot = Mesh::Primitive(primitive);
    return slot;
}

GLOBE_COMPONENT(MeshFilter);

}  // namespace globe
