#pragma once
// The mesh of a scene object: a mesh resource (`mesh`, a glTF model) or, when none is set, a generated
// primitive (`primitive`). Drawn by the MeshRenderer beside it.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace globe {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    PrimitiveType primitive = PrimitiveType::None;

    // The mesh set, else the primitive's (generated once and shared by every filter), else null.
    const std::shared_ptr<Mesh>& SharedMesh();

    static void Bind(ClassBinder<MeshFilter>& b);
    MeshFilter() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe
