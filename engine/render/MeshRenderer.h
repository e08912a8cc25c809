#pragma once
// Draws the MeshFilter's mesh of its object with `material`, for every camera whose culling mask holds
// the object's layer. No material draws it unlit in the mesh's base colour.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace globe {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;

    // The renderer's own copy of its material (made on first use), to change one object's colour
    // without changing every object that shares the material.
    Material& OwnMaterial();

    static void Bind(ClassBinder<MeshRenderer>& b);
    MeshRenderer() { wantsUpdate = wantsLateUpdate = false; }

private:
    bool ownsMaterial = false;
};

}  // namespace globe
