#pragma once
// Triangle meshes: positions, normals, texture coordinates and 32-bit indices (three per triangle,
// clockwise seen from the front, as in a left-handed frame). A resource of kind "Mesh" read from glTF 2.0
// files (".glb", ".gltf"): every triangle primitive of every mesh of the default scene, placed by its node
// transforms, merged into one mesh. Generated primitives cover the app's own shapes.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace globe {

enum class PrimitiveType { None, Sphere, Quad, Box, Cylinder, InsideOutSphere };

class Mesh : public Resource {
public:
    static constexpr const char* Kind = "Mesh";

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex, or empty (then drawn unlit)
    std::vector<Vector2> uv;       // one per vertex, or empty (then 0, 0)
    std::vector<std::uint32_t> triangles;
    // The glTF material's base colour, white for generated meshes.
    Color baseColor = Color::white;

    // Call after changing the arrays so that a renderer uploads them again.
    void MarkChanged() { ++revision; }
    unsigned Revision() const { return revision; }
    // Smallest box around the vertices (centre and half size); zero for an empty mesh.
    void Bounds(Vector3& centre, Vector3& extents) const;

    // A sphere of radius 0.5 around the origin for an equirectangular picture: u = 0 at longitude -180°,
    // u = 0.5 (longitude 0) faces -z, east is +x; v from the south pole (0) to the north pole (1), so a
    // camera on -z looking along +z sees longitude 0 with north up. `segments` is clamped to 3..512 and
    // `rings` to 2..256.
    static std::shared_ptr<Mesh> Sphere(int segments = 64, int rings = 32);
    // The same sphere with its triangles and normals turned inward and u mirrored, for 360° panoramas
    // seen from its centre.
    static std::shared_ptr<Mesh> InsideOutSphere(int segments = 64, int rings = 32);
    // A 1 × 1 square in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad();
    // A 1 × 1 × 1 cube with one face per side.
    static std::shared_ptr<Mesh> Box();
    // Radius 0.5, height 2 along y, with caps.
    static std::shared_ptr<Mesh> Cylinder(int segments = 32);
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    // Parses glTF 2.0 (a .glb binary or a .gltf JSON with embedded or neighbouring buffers in `baseDir`).
    // Null, with one log line naming `nameHint`, for anything unreadable or without triangles.
    static std::shared_ptr<Mesh> FromGltf(std::span<const std::uint8_t> bytes, std::string_view nameHint,
                                          const std::string& baseDir = {});

private:
    unsigned revision = 1;
};

// Registers the "Mesh" resource kind (".glb", then ".gltf").
void RegisterMeshKind();

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::PrimitiveType, "None", "Sphere", "Quad", "Box", "Cylinder", "InsideOutSphere");
