// Models: glTF JSON and binary glTF. No folder is given, so no outside file is read.
#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    auto mesh = globe::Mesh::FromGltf({data, size}, "fuzz");
    if (mesh)
        for (auto index : mesh->triangles)
            if (index >= mesh->vertices.size()) __builtin_trap();
    return 0;
}
