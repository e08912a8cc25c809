// [SECTION] Bounds and generated primitives
// [SECTION] glTF 2.0 through tinygltf
// [SECTION] Resource kind
#include "engine/render/Mesh.h"

#include "ar/FileInside.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#include <tiny_gltf.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/scene/Startup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <numbers>
#include <type_traits>

namespace globe {

// [SECTION] Bounds and generated primitives

void Mesh::Bounds(Vector3& centre, Vector3& extents) const {
    // An empty mesh has no first vertex to start from, so it reports a zero box at the origin.
    if (vertices.empty()) {
        centre = extents = Vector3::zero;
        return;
    }
    // Starting from a real vertex and not from zero keeps the origin out of the box unless the
    // mesh reaches it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // The extents are half sizes: x from 2 to 6 gives a centre of 4 and an extent of 2.
    centre = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

namespace {

// Splits the quad along its a-c diagonal into two triangles that keep the same winding. The
// indices are positions in the whole mesh, so callers that append to existing vertices must add
// their base first.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // a-b-c-d go clockwise seen from the front.
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// Builds a latitude and longitude grid of radius 0.5 with (rings + 1) * (segments + 1) vertices.
// For 4 segments and 2 rings that is 15 vertices and 8 quads, or 16 triangles. The inward form
// keeps the positions but flips the normals, the picture's u and the winding together; changing
// one of them alone would light, mirror or cull it wrongly.
std::shared_ptr<Mesh> MakeSphere(int segments, int rings, bool inward) {
    // The lower limits are the fewest steps that still enclose a volume, and they also keep the
    // divisions below from dividing by zero. At the upper limits there are 513 * 257 = 131841
    // vertices, more than 16-bit indices could address.
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 2, 256);
    auto m = std::make_shared<Mesh>();
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        // Rows run from the south pole at v = 0 (-pi/2) to the north pole at v = 1 (pi/2), so the
        // picture's v rises with latitude.
        float lat = (v - 0.5f) * pi;
        // The last column repeats the first one's positions with u at the other end of the
        // picture. Sharing those vertices would squeeze the whole picture backwards into the last
        // strip of quads.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float lon = (u - 0.5f) * 2 * pi;
            // The middle of the picture (u = 0.5, lon = 0) faces -z on the equator, and u = 0.75
            // faces +x. Since n has unit length it serves both as the normal and, halved, as the
            // position.
            Vector3 n{std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
            m->vertices.push_back(n * 0.5f);
            m->normals.push_back(inward ? -n : n);
            // Seen from inside, east is on the left, so the picture is mirrored to read the right way.
            m->uv.push_back({inward ? 1 - u : u, v});
        }
    }
    // A row holds segments + 1 vertices because of the repeated column: with 4 segments, at(1, 2)
    // is 7.
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    // In the rows that touch a pole, one triangle of each quad shrinks to practically no area,
    // because the pole's vertices share a position and differ in u.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Seen from outside, going up a ring and east along it is clockwise.
            if (!inward)
                AddQuad(*m, at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
            else
                AddQuad(*m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    return MakeSphere(segments, rings, false);
}

std::shared_ptr<Mesh> Mesh::InsideOutSphere(int segments, int rings) {
    return MakeSphere(segments, rings, true);
}

// A square of side 1 in the z = 0 plane, centred on the origin. It has one face, wound clockwise
// for a viewer on the side its normal points to.
std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->normals.assign(4, Vector3::back);
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    AddQuad(*m, 0, 1, 2, 3);
    return m;
}

// A cube of side 1 around the origin. It uses 24 vertices and not 8, because the three faces that
// meet at a corner need their own normals and texture coordinates there.
std::shared_ptr<Mesh> Mesh::Box() {
    auto m = std::make_shared<Mesh>();
    // Each face: its normal and two in-plane axes such that (right, up) is clockwise seen from outside.
    const Vector3 faces[6][3] = {
        {Vector3::back, Vector3::right, Vector3::up},    {Vector3::forward, Vector3::left, Vector3::up},
        {Vector3::right, Vector3::forward, Vector3::up}, {Vector3::left, Vector3::back, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::forward}, {Vector3::down, Vector3::right, Vector3::back}};
    for (const auto& f : faces) {
        // Must be taken before this face's vertices are appended; the third face, for example,
        // starts at 8.
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        // With half-length axes, n is the middle of the face and n ± r ± u are its corners, listed
        // lower left, upper left, upper right, lower right to match the texture coordinates.
        Vector3 n = f[0] * 0.5f, r = f[1] * 0.5f, u = f[2] * 0.5f;
        m->vertices.insert(m->vertices.end(), {n - r - u, n - r + u, n + r + u, n + r - u});
        m->normals.insert(m->normals.end(), 4, f[0]);
        m->uv.insert(m->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        AddQuad(*m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A closed cylinder of radius 0.5 from y = -1 to y = 1, so it is 2 high and 1 across. The side
// comes first, then the bottom and top caps. With 4 segments it has 10 side vertices and 6 for
// each cap, 22 in all, and 16 triangles.
std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = std::clamp(segments, 3, 512);
    auto m = std::make_shared<Mesh>();
    const float pi = std::numbers::pi_v<float>;
    // One column more than there are segments, so that the seam has both u = 0 and u = 1.
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        float a = u * 2 * pi;
        Vector3 n{std::sin(a), 0, -std::cos(a)};
        // Each column adds its bottom vertex and then its top one, so column s owns indices 2s and
        // 2s + 1; the side quads rely on this order.
        m->vertices.push_back(n * 0.5f + Vector3{0, -1, 0});
        m->vertices.push_back(n * 0.5f + Vector3{0, 1, 0});
        m->normals.insert(m->normals.end(), 2, n);
        m->uv.insert(m->uv.end(), {{u, 0}, {u, 1}});
    }
    for (int s = 0; s < segments; ++s) {
        auto b = static_cast<std::uint32_t>(s * 2);
        // Bottom, top, next top, next bottom: for s = 1 the corners are 2, 3, 5 and 4.
        AddQuad(*m, b, b + 1, b + 3, b + 2);
    }
    // The caps repeat the rim's positions, because their normals point along y while the side's
    // point outwards; shared vertices would round off the shading at the edge.
    for (float y : {-1.0f, 1.0f}) {
        // The index the centre is about to get; the rim vertices follow it directly, starting at
        // centre + 1.
        auto centre = static_cast<std::uint32_t>(m->vertices.size());
        Vector3 n{0, y, 0};
        m->vertices.push_back(n);
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * pi;
            m->vertices.push_back({0.5f * std::sin(a), y, -0.5f * std::cos(a)});
            m->normals.push_back(n);
            // Lays the picture flat over the disc, with u = x + 0.5 and v = z + 0.5, so the rim
            // touches the picture's edges.
            m->uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)});
        }
        for (int s = 0; s < segments; ++s) {
            auto a = centre + 1 + static_cast<std::uint32_t>(s);
            // Rising angles run counter-clockwise seen from above and clockwise seen from below,
            // so the top cap swaps its rim corners to face outwards.
            if (y > 0)
                m->triangles.insert(m->triangles.end(), {centre, a + 1, a});
            else
                m->triangles.insert(m->triangles.end(), {centre, a, a + 1});
        }
    }
    return m;
}

// Uses the makers' default detail. None, or a number outside the enum, gives null, so callers must
// check before using the mesh.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::InsideOutSphere:
            return InsideOutSphere();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::None:
            break;
    }
    return nullptr;
}

// [SECTION] glTF 2.0 through tinygltf

namespace {

// tinygltf is built here without its own image decoder, and a false result would fail the load of
// a model with embedded pictures.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                 void*) {
    return true;  // pictures come from the content pack's textures, not from inside the model
}

// A model names its buffers relative to its own folder; they are read by the packaged-file rule, never
// through the library's own file access, which also looks in the working folder and expands shell
// words in names. A model read from memory has no folder and reads no outside file.
std::filesystem::path BufferFile(const std::string& file, void* folderText) {
    // The callbacks' user pointer is the folder string that FromGltf hands to SetFsCallbacks.
    const std::string& folder = *static_cast<const std::string*>(folderText);
    // The name must be the folder, a slash and at least one more character. With the folder
    // "models/a", "models/a/b.bin" leaves "b.bin", while "models/ab/b.bin" is refused because the
    // character after the prefix is not a slash. The length test comes first so that reading
    // file[folder.size()] stays in range.
    if (folder.empty() || file.size() <= folder.size() + 1 || file.compare(0, folder.size(), folder) != 0 ||
        file[folder.size()] != '/')
        return {};
    return FileInside(folder, std::string_view(file).substr(folder.size() + 1));
}

bool BufferExists(const std::string& file, void* folder) {
    // With an error code, a file system error answers false instead of throwing through the
    // library.
    std::error_code ec;
    const std::filesystem::path inside = BufferFile(file, folder);
    return !inside.empty() && std::filesystem::is_regular_file(inside, ec);
}

// Hands the name back unchanged, so the folder prefix that BufferFile compares stays intact.
std::string KeepName(const std::string& name, void*) { return name; }

// Looks the name up through BufferFile again, so reading follows the same rule as BufferExists.
// The text added to err ends up in FromGltf's log line.
bool ReadBuffer(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* folder) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(BufferFile(file, folder));
    if (!bytes) {
        if (err) *err += "cannot read " + file + "\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Fills the writing slot of the callback table; loading has no use for it, so it reports failure.
bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// The accessor's bytes lie inside its view and buffer; every sum and product is checked, since the
// counts and offsets come from the file.
bool AccessorInBounds(const tinygltf::Accessor& acc, const tinygltf::BufferView& view, size_t bufferSize,
                      size_t stride, size_t element) {
    // Expects a count of at least 1, since count - 1 would wrap at 0; ReadAccessor deals with
    // empty accessors before calling.
    size_t start = 0, span = 0, end = 0, viewEnd = 0;
    if (__builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd) || viewEnd > bufferSize) return false;
    if (__builtin_add_overflow(view.byteOffset, acc.byteOffset, &start)) return false;
    // The last element needs its own bytes but not the padding after it. Three elements of 12
    // bytes at a stride of 16 need 2 * 16 + 12 = 44 bytes, so a view that ends right after the
    // last one is accepted although 3 * 16 is 48.
    if (__builtin_mul_overflow(stride, acc.count - 1, &span)) return false;
    if (__builtin_add_overflow(start, span, &end) || __builtin_add_overflow(end, element, &end)) return false;
    return end <= viewEnd;
}

// Unpacks an accessor into one flat array, element after element: 10 positions give 30 floats. It
// follows the file's indices from accessor to view to buffer and checks each before use. An empty
// accessor succeeds with an empty array, and an element type with another number of components
// than asked for is refused.
template <class T>
bool ReadAccessor(const tinygltf::Model& model, int index, int components, std::vector<T>& out) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return false;
    const auto& acc = model.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const auto& view = model.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const auto& buf = model.buffers[static_cast<size_t>(view.buffer)].data;
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(acc.componentType));
    int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(acc.type));
    if (size <= 0 || count != components) return false;
    // Indices are whole numbers; a float read as one is undefined once it is out of range.
    if (std::is_integral_v<T> && acc.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
    const size_t element = static_cast<size_t>(size * count);
    // A byteStride of 0 means tightly packed, so three floats step by 12 bytes; interleaved data
    // gives a larger step.
    size_t stride = view.byteStride ? view.byteStride : element;
    // Unsigned arithmetic, so a huge offset wraps here without harm: the sum is not used until
    // AccessorInBounds has checked the same addition.
    size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count == 0) {
        out.clear();
        return true;
    }
    // Must come before the resize. As the stride is at least 1, passing it also means the count
    // cannot exceed the buffer's size, so a false count cannot ask for a huge array.
    if (!AccessorInBounds(acc, view, buf.size(), stride, element)) return false;
    out.resize(acc.count * static_cast<size_t>(components));
    for (size_t i = 0; i < acc.count; ++i)
        for (int c = 0; c < components; ++c) {
            // The file's offsets need not suit a float's or integer's alignment, so the wider
            // values are copied out with memcpy and not read through a cast pointer.
            const unsigned char* p = buf.data() + start + stride * i + static_cast<size_t>(size * c);
            T& o = out[i * static_cast<size_t>(components) + static_cast<size_t>(c)];
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f;
                    std::memcpy(&f, p, 4);
                    o = static_cast<T>(f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, p, 4);
                    o = static_cast<T>(u);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p, 2);
                    o = static_cast<T>(u);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    o = static_cast<T>(*p);
                    break;
                default:
                    return false;
            }
        }
    return true;
}

// The node's transform relative to its parent. A full 16-value matrix wins over separate parts;
// otherwise a missing translation, rotation or scale counts as zero, identity or one.
Matrix4x4 NodeMatrix(const tinygltf::Node& n) {
    Matrix4x4 m;
    if (n.matrix.size() == 16) {
        // glTF lists the matrix column by column, and the values are copied in that order.
        for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Vector3 t = n.translation.size() == 3
                    ? Vector3{static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                              static_cast<float>(n.translation[2])}
                    : Vector3::zero;
    Quaternion r = n.rotation.size() == 4
                       ? Quaternion{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                    static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])}
                       : Quaternion::identity;
    Vector3 s = n.scale.size() == 3 ? Vector3{static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                              static_cast<float>(n.scale[2])}
                                    : Vector3::one;
    return Matrix4x4::TRS(t, r, s);
}

// Appends the triangles of a node and its descendants to one mesh, with the node transforms baked
// into the vertices. A primitive that is not a triangle list, or whose positions cannot be read,
// is skipped while its siblings go on.
void AddNode(const tinygltf::Model& model, int index, const Matrix4x4& parent, Mesh& out, int depth) {
    // The depth limit ends the recursion when a child list leads back to an ancestor, which the
    // file's indices alone would permit.
    if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
    const auto& node = model.nodes[static_cast<size_t>(index)];
    // The parent goes on the left, so a vertex passes through its own node's transform first and
    // then outwards to the root.
    Matrix4x4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
        for (const auto& prim : model.meshes[static_cast<size_t>(node.mesh)].primitives) {
            // glTF's default mode is triangles, and -1 is taken as a mode that was not given.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) continue;
            std::vector<float> p, n, t;
            if (!ReadAccessor(model, pos->second, 3, p)) continue;
            auto nit = prim.attributes.find("NORMAL");
            if (nit != prim.attributes.end()) ReadAccessor(model, nit->second, 3, n);
            auto tit = prim.attributes.find("TEXCOORD_0");
            if (tit != prim.attributes.end()) ReadAccessor(model, tit->second, 2, t);
            size_t count = p.size() / 3;
            // Primitives number their vertices from 0, so their indices are shifted by what the
            // mesh already holds.
            auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (size_t i = 0; i < count; ++i) {
                // glTF is right-handed with +z towards the viewer; mirroring z makes it left-handed.
                Vector3 v = world.MultiplyPoint3x4({p[i * 3], p[i * 3 + 1], p[i * 3 + 2]});
                out.vertices.push_back({v.x, v.y, -v.z});
                // Normals are used when there is one for each position; otherwise they point up.
                // They go through MultiplyVector because a direction must not be moved by the
                // node's translation.
                Vector3 nn = n.size() == p.size()
                                 ? world.MultiplyVector({n[i * 3], n[i * 3 + 1], n[i * 3 + 2]}).Normalized()
                                 : Vector3::up;
                out.normals.push_back({nn.x, nn.y, -nn.z});
                // glTF's v runs down the picture; ours runs up.
                out.uv.push_back(t.size() == count * 2 ? Vector2{t[i * 2], 1 - t[i * 2 + 1]} : Vector2{});
            }
            std::vector<std::uint32_t> idx;
            if (prim.indices >= 0) {
                if (!ReadAccessor(model, prim.indices, 1, idx)) continue;
            } else {
                // Without an index list the vertices are taken in order, three to a triangle.
                idx.resize(count);
                for (size_t i = 0; i < count; ++i) idx[i] = static_cast<std::uint32_t>(i);
            }
            // Seen from the front, the mirrored triangle still goes round counter-clockwise; our fronts
            // go clockwise, so each triangle's last two corners swap.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // Compared with this primitive's own count before base is added, so a bad index
                // cannot reach another primitive's vertices; just that triangle is dropped. With
                // base 100, the corners 0, 1, 2 are stored as 100, 102, 101.
                if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) continue;
                out.triangles.insert(out.triangles.end(),
                                     {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
            }
            if (prim.material >= 0 && prim.material < static_cast<int>(model.materials.size())) {
                // The mesh holds a single base colour, so when several primitives have a material,
                // the last one visited decides it.
                const auto& f =
                    model.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
                if (f.size() == 4)
                    out.baseColor = {static_cast<float>(f[0]), static_cast<float>(f[1]),
                                     static_cast<float>(f[2]), static_cast<float>(f[3])};
            }
        }
    }
    // Children get this node's world matrix as their parent, whether or not the node has a mesh
    // itself.
    for (int child : node.children) AddNode(model, child, world, out, depth + 1);
}

}  // namespace

// Parses the model and then flattens its node tree into one mesh through AddNode. The image and
// file callbacks must be set before loading, because tinygltf calls them while it parses. An empty
// baseDir, as for a model held in memory, makes the callbacks refuse outside buffers.
std::shared_ptr<Mesh> Mesh::FromGltf(std::span<const std::uint8_t> bytes, std::string_view nameHint,
                                     const std::string& baseDir) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImage, nullptr);
    // A named copy, because the callbacks keep a plain pointer to it; it must stay alive until
    // loading is done.
    std::string folder = baseDir;
    loader.SetFsCallbacks({&BufferExists, &KeepName, &ReadBuffer, &WriteNothing, &folder});
    tinygltf::Model model;
    std::string err, warn;
    // Binary files start with the four bytes "glTF", so the content decides and not the file's
    // extension. The size test keeps memcmp inside short input.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                             static_cast<unsigned>(bytes.size()), baseDir)
               : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size()), baseDir);
    if (!ok) {
        // The library may fail with nothing in err, and then its warnings are the only explanation
        // to log.
        Log::Warning("the model {} cannot be read: {}", nameHint, err.empty() ? warn : err);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    // The index is negative when the file names no default scene, and then the first one is used.
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[static_cast<size_t>(scene)].nodes)
            AddNode(model, node, Matrix4x4::identity, *mesh, 0);
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i)
            AddNode(model, static_cast<int>(i), Matrix4x4::identity, *mesh, 0);
    }
    // A model of just lines, points or unreadable primitives gets this far without triangles; it
    // counts as a failure, so callers do not receive a mesh that draws nothing.
    if (mesh->triangles.empty()) {
        Log::Warning("the model {} has no triangles", nameHint);
        return nullptr;
    }
    mesh->SetPath(std::string(nameHint));
    return mesh;
}

// [SECTION] Resource kind

void RegisterMeshKind() {
    Resources::RegisterKind(
        {Mesh::Kind,
         {".glb", ".gltf"},
         [](std::vector<std::uint8_t> bytes, const std::filesystem::path& file,
            std::string_view path) -> std::shared_ptr<Resource> {
             // The file's own folder goes along as baseDir, because a ".gltf" usually keeps its
             // buffers in separate files beside it.
             return Mesh::FromGltf(bytes, path, file.parent_path().string());
         }});
}

}  // namespace globe

// Loading a model by resource path depends on this having run, since it is what ties the two
// extensions to FromGltf.
GLOBE_ON_ENGINE_START(MeshKind) {
    globe::RegisterMeshKind();
}
