// Generated primitives and glTF models, without any GPU.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace globe {
namespace {

// Every triangle's vertices, taken clockwise, must face along the normals (left-handed front faces).
float FacingSum(const Mesh& m) {
    float sum = 0, count = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vector3 &a = m.vertices[m.triangles[i]], &b = m.vertices[m.triangles[i + 1]],
                      &c = m.vertices[m.triangles[i + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.SqrMagnitude() < 1e-12f) continue;  // the poles' degenerate triangles
        sum += Vector3::Dot(face, m.normals[m.triangles[i]]) > 0 ? 1.0f : -1.0f;
        ++count;
    }
    return count ? sum / count : 0;
}

TEST(MeshTest, PrimitivesHaveConsistentArraysAndOutwardFronts) {
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Quad, PrimitiveType::Box, PrimitiveType::Cylinder}) {
        auto m = Mesh::Primitive(type);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        EXPECT_EQ(m->triangles.size() % 3, 0u);
        for (auto i : m->triangles) ASSERT_LT(i, m->vertices.size());
        // Here Cross(right, up) == forward, so a face clockwise seen from the front has
        // Cross(b - a, c - a) along its normal.
        EXPECT_GT(FacingSum(*m), 0.99f) << static_cast<int>(type);
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
}

TEST(MeshTest, SphereMapsLongitudeZeroTowardsMinusZAndNorthUp) {
    auto m = Mesh::Sphere(4, 2);
    Vector3 centre, extents;
    m->Bounds(centre, extents);
    EXPECT_NEAR(extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(extents.y, 0.5f, 1e-4f);
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        if (std::abs(m->uv[i].x - 0.5f) < 1e-4f && std::abs(m->uv[i].y - 0.5f) < 1e-4f) {
            EXPECT_NEAR(m->vertices[i].z, -0.5f, 1e-4f);
        }
        if (m->uv[i].y > 0.999f) {
            EXPECT_NEAR(m->vertices[i].y, 0.5f, 1e-4f);
        }
    }
}

TEST(MeshTest, InsideOutSphereFacesItsCentre) {
    auto m = Mesh::InsideOutSphere(16, 8);
    for (size_t i = 0; i < m->vertices.size(); ++i) EXPECT_LT(Vector3::Dot(m->normals[i], m->vertices[i]), 0);
    EXPECT_GT(FacingSum(*m), 0.99f);
}

TEST(MeshTest, ReadsAnEmbeddedGltfTriangleMirroredIntoTheLeftHandedFrame) {
    // One triangle: positions (0,0,0) (1,0,0) (0,1,0) as 36 bytes of floats, indices 0 1 2 as shorts.
    const std::string gltf = R"({
      "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}}],
      "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
    })";
    auto m = Mesh::FromGltf({reinterpret_cast<const std::uint8_t*>(gltf.data()), gltf.size()}, "tri");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->vertices.size(), 3u);
    EXPECT_EQ(m->triangles.size(), 3u);
    EXPECT_NEAR(m->vertices[1].x, 1, 1e-6f);
    EXPECT_NEAR(m->vertices[2].y, 1, 1e-6f);
    EXPECT_NEAR(m->vertices[0].z, -2, 1e-6f);  // glTF's +z towards the viewer is our -z
    // The triangle's front faced glTF's viewer at +z; here it faces a camera at -z, clockwise as our
    // fronts go, so the renderer keeps it rather than culling it and drawing the far side of solids.
    const Vector3 &a = m->vertices[m->triangles[0]], &b = m->vertices[m->triangles[1]],
                  &c = m->vertices[m->triangles[2]];
    EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);
    EXPECT_NEAR(m->baseColor.g, 0.5f, 1e-6f);
}

TEST(MeshTest, RefusesBytesThatAreNoModel) {
    const std::string junk = "not a model";
    EXPECT_EQ(Mesh::FromGltf({reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}, "junk"),
              nullptr);
}

// The triangle above with its accessors, buffer and indices given by the caller.
std::string Triangle(const std::string& positions, const std::string& indices,
                     const std::string& buffer = R"({"byteLength": 42, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"})") {
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "buffers": [)" + buffer + R"(],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [)" + positions + ", " + indices + "]}";
}

std::shared_ptr<Mesh> Read(const std::string& gltf, const std::string& folder = {}) {
    return Mesh::FromGltf({reinterpret_cast<const std::uint8_t*>(gltf.data()), gltf.size()}, "model", folder);
}

const std::string kPositions = R"({"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"})";
const std::string kIndices = R"({"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"})";

TEST(MeshTest, AccessorsThatDoNotFitTheirBufferReadAsNoModel) {
    ASSERT_TRUE(Read(Triangle(kPositions, kIndices)));
    struct Case {
        const char* what;
        std::string positions;
        std::string indices;
    } cases[] = {
        // count * stride wraps round to a small number, which once passed the bounds check.
        {"count that wraps", R"({"bufferView": 0, "componentType": 5126, "count": 1537228672809129302, "type": "VEC3"})", kIndices},
        {"offset past the end", R"({"bufferView": 0, "byteOffset": 18446744073709551600, "componentType": 5126, "count": 3, "type": "VEC3"})", kIndices},
        {"more than its view", R"({"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"})", kIndices},
        // Indices must be whole numbers; a float read as one is undefined once out of range.
        {"float indices", kPositions, R"({"bufferView": 0, "componentType": 5126, "count": 3, "type": "SCALAR"})"},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(Triangle(c.positions, c.indices))) << c.what;
}

// A model's buffer file is read from its own folder only: a ".." name, an absolute name and a link out of
// the folder read as missing, like any packaged name that leaves the pack.
TEST(MeshTest, BufferFilesAreReadOnlyFromInsideTheModelsFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("mesh-buffers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "pack" / "Models");
    fs::create_directories(root / "outside");
    const std::string bytes("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x80\x3f\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x80\x3f\0\0\0\0\0\0\1\0\2\0", 42);
    for (const fs::path& p : {root / "pack" / "Models" / "in.bin", root / "outside" / "x.bin"}) {
        std::ofstream(p, std::ios::binary).write(bytes.data(), 42);
    }
    fs::create_symlink(root / "outside" / "x.bin", root / "pack" / "Models" / "link.bin");
    const std::string folder = (root / "pack" / "Models").string();
    auto buffer = [](const std::string& uri) { return R"({"byteLength": 42, "uri": ")" + uri + R"("})"; };
    EXPECT_TRUE(Read(Triangle(kPositions, kIndices, buffer("in.bin")), folder));
    for (const std::string& uri : {std::string("../../outside/x.bin"), (root / "outside" / "x.bin").string(),
                                   std::string("link.bin")})
        EXPECT_FALSE(Read(Triangle(kPositions, kIndices, buffer(uri)), folder)) << uri;
    EXPECT_FALSE(Read(Triangle(kPositions, kIndices, buffer("in.bin")))) << "no folder: no outside file";
    fs::remove_all(root);
}

}  // namespace
}  // namespace globe
