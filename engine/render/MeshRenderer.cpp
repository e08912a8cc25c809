/*
 * Exposes the material to scene binding and gives a renderer its private copy on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe {

void MeshRenderer::Bind(ClassBinder<MeshRenderer>& b) {
    b.Field("material", &MeshRenderer::material);
}

Material& MeshRenderer::OwnMaterial() {
    if (!ownsMaterial) {
        // Copying leaves other holders of the shared material unchanged.
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return *material;
}

GLOBE_COMPONENT(MeshRenderer);

}  // namespace globe
