// [SECTION] Shaders
// [SECTION] GPU copies of textures and meshes
// [SECTION] Glyph atlas
// [SECTION] Quad batches (UI, camera pictures, 3-D text)
// [SECTION] Texts and the UI draw list
// [SECTION] Cameras and meshes
// [SECTION] Frame, capture and stats
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/LabelDeclutter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RichText.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/FrameSignature.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>
#include <unordered_map>

namespace globe::gl {

// [SECTION] Shaders

namespace {

// Shared by the UI, camera pictures and 3-D text: uProj is a pixel projection for the first two
// and the camera's view-projection for the last. The attribute locations must match the attr calls
// in Start. Radius, kind and clip are the same at all four corners and so are flat, while vShape
// is interpolated to give each fragment its offset from the quad's centre.
constexpr const char* kQuadVertex = R"(#version 300 es
uniform mat4 uProj;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aParams;
layout(location = 5) in vec4 aClip;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out vec2 vParams;
flat out vec4 vClip;
void main() {
    gl_Position = uProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vClip = aClip;
}
)";

// kind 0: an RGBA texture; 1: the glyph atlas (alpha in red); 2: a solid colour. Rounded corners from
// a signed distance to the rect; clipping by a screen rect (masks) without splitting batches. One texture
// per batch: a software GL runs every branch of a per-quad choice among several samplers for every pixel,
// which doubled the cost of rasterising a screen.
constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in vec2 vParams;
flat in vec4 vClip;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    int kind = int(vParams.y + 0.5);
    vec4 c = vColor;
    if (kind == 0) c *= texture(uTex, vUv);
    else if (kind == 1) c.a *= texture(uTex, vUv).r;
    float r = vParams.x;
    if (r > 0.0) {
        vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// How a mesh's normals turn with it: the inverse transpose of its world matrix, so that a stretched or
// squashed mesh keeps its normals perpendicular to its surface (a zero scale keeps the world matrix).
// A decluttered label turned further than this from the camera (the cosine of about 70 degrees) is
// too foreshortened to read, so it is not drawn.
constexpr float kGrazingLabel = 0.34f;

// The determinant is that of the upper-left 3 × 3 of a column-major matrix. For a scale of (2, 1,
// 1) the result halves x: the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
// stretched edge (2, -1, 0). Lengths change, so the fragment shader and AppendToBatch normalise
// afterwards.
Matrix4x4 NormalMatrix(const Matrix4x4& world) {
    const float det = world.m[0] * (world.m[5] * world.m[10] - world.m[6] * world.m[9]) -
                      world.m[4] * (world.m[1] * world.m[10] - world.m[2] * world.m[9]) +
                      world.m[8] * (world.m[1] * world.m[6] - world.m[2] * world.m[5]);
    return det == 0 ? world : world.Inverse().Transpose();
}

// The attribute locations must match MeshLayout, which serves both single meshes and the batch.
// uST holds the texture's scale in xy and its offset in zw.
constexpr const char* kMeshVertex = R"(#version 300 es
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormal;  // the inverse transpose of uModel: normals stay upright on stretched meshes
uniform vec4 uST;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
out vec3 vNormal;
out vec2 vUv;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
    vNormal = mat3(uNormal) * aNormal;
    vUv = aUv * uST.xy + uST.zw;
}
)";

// uLightDir points from the surface towards the light and has length 1. The light factor runs from
// 0.3 on the far side to 1.1 facing the light; the 8-bit target clamps what exceeds 1.
constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    if (uLit == 1) {
        float d = max(dot(normalize(vNormal), uLightDir), 0.0);
        c.rgb *= 0.3 + 0.8 * d;
    }
    fragColor = c;
}
)";

// CPU time of the calling thread: a software GL's own worker threads, which compete with ours for the
// cores, are not counted against our frame.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Adds the thread time of a scope to a GL-time counter.
struct GlTimer {
    // Timers on one counter must not nest, or the inner scope's time is added twice.
    explicit GlTimer(double& s) : sink(s), start(ThreadMs()) {}
    ~GlTimer() { sink += ThreadMs() - start; }
    double& sink;
    double start;
};

// One corner of a quad as uploaded; Start describes this layout to GL through offsetof. shape
// holds the corner's offset from the centre and the half size, params the radius and the kind,
// clip the rect's minimum and maximum corners in target pixels. What would otherwise be uniforms
// travels per vertex, so quads with different values share a draw call.
struct QuadVertex {
    float x, y, z;
    float u, v;
    std::uint8_t color[4];
    float shape[4];
    float params[2];
    float clip[4];
};

struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

std::array<std::uint8_t, 4> Bytes(const Color& c) {
    Color32 b(c);
    return {b.r, b.g, b.b, b.a};
}

Matrix4x4 OrthoPixels(float x, float y, float w, float h) {
    return Matrix4x4::Ortho(x, x + w, y, y + h, -1, 1);
}

constexpr Rect kNoClip{-1e7f, -1e7f, 2e7f, 2e7f};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rects that do not meet give a size of 0 instead of a negative one: 0..10 and 20..30 start at
    // 20 with width 0.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

// Everything the renderer holds: the GL objects, the caches that mirror textures, meshes, glyphs
// and layouts, and the queues of the frame being built. Render drives it: cameras first, each with
// its picture, meshes and 3-D texts, then the UI on top. Quads queue up in quadVerts and small
// meshes in batchVerts until a flush draws them, so GL state that a queue depends on must not
// change before its flush.
struct GlRenderer::Impl {
    FontSet fonts;
    GLuint quadProgram = 0, meshProgram = 0;
    GLint quadProj = -1;
    GLint meshViewProj = -1, meshModel = -1, meshNormal = -1, meshST = -1, meshColor = -1, meshLit = -1, meshLight = -1,
          meshTex = -1;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    size_t quadIboQuads = 0;
    GLuint batchVao = 0, batchVbo = 0, batchIbo = 0;
    GLuint clampSampler = 0, repeatSampler = 0;
    GLuint white = 0;
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    // wantW and wantH are the size asked for, taken over by EnsureFrame at the next Render; frameW
    // and frameH are the size of the buffers that exist. DrawCamera swaps frameW and frameH for a
    // moment while it draws a camera picture.
    int frameW = 0, frameH = 0, wantW = 1920, wantH = 1080;
    bool started = false;
    // True once the frame buffer holds a finished frame. It goes back to false when EnsureFrame
    // makes new buffers, which forces a redraw and makes CaptureFrame give null until then.
    bool haveFrame = false;
    std::uint64_t drawnSignature = 0;  // of the frame in the frame buffer
    RenderStats stats;
    // Counts Render calls, unchanged frames included, and serves as the clock for the ages of
    // cache entries.
    long frame = 0;

    // [SECTION] GPU copies of textures and meshes
    struct TexEntry {
        // The map's key is a bare address, which a new texture may get after an old one dies; the
        // weak reference tells the two apart without keeping the texture alive.
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        unsigned revision = 0;
        GLuint fbo = 0, depth = 0;
        int w = 0, h = 0;
        long used = 0;
        // Only meshes sample mipmaps (the UI, text and the camera picture filter linearly), so they are
        // built when a mesh first draws the texture after an upload, never for a camera frame.
        bool mipsStale = false;
    };
    // DrawCamera keeps a pointer to its target's entry while other textures are added; an
    // unordered_map does not move its entries then, and only Sweep and Stop erase them.
    std::unordered_map<const Texture*, TexEntry> textures;

    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        unsigned revision = 0;
        GLsizei count = 0;
        long used = 0;
    };
    std::unordered_map<const Mesh*, MeshEntry> meshes;

    void Release(TexEntry& e) {
        if (e.id) glDeleteTextures(1, &e.id);
        if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
        if (e.depth) glDeleteRenderbuffers(1, &e.depth);
        e = {};
    }
    void Release(MeshEntry& e) {
        if (e.vao) glDeleteVertexArrays(1, &e.vao);
        if (e.vbo) glDeleteBuffers(1, &e.vbo);
        if (e.ibo) glDeleteBuffers(1, &e.ibo);
        e = {};
    }

    // Finds or makes the GPU copy of a texture and brings it up to date. Null for a missing or 0 ×
    // 0 texture, which quads and meshes then show as a plain colour. It may change the texture
    // bound to the active unit and, for a new render texture, the bound framebuffer.
    TexEntry* Entry(const std::shared_ptr<Texture>& t) {
        if (!t || t->Width() <= 0 || t->Height() <= 0) return nullptr;
        TexEntry& e = textures[t.get()];
        auto alive = e.owner.lock();
        // A dead owner, another texture at the same address or a new size all make the old GL
        // texture useless: its storage was allocated for one size. A fresh entry has no owner and
        // takes the same path, where Release finds nothing to delete.
        if (alive.get() != t.get() || e.w != t->Width() || e.h != t->Height()) {
            Release(e);
            e.owner = t;
        }
        e.used = frame;
        bool target = dynamic_cast<const RenderTexture*>(t.get()) != nullptr;
        if (!e.id) {
            glGenTextures(1, &e.id);
            glBindTexture(GL_TEXTURE_2D, e.id);
            e.w = t->Width();
            e.h = t->Height();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.w, e.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         target || t->Pixels().empty() ? nullptr : t->Pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            e.mipsStale = !target;
            e.revision = t->Revision();
            // Only after the upload: from here on the GPU may hold the one copy of the pixels.
            t->ReleasePixels();
            if (target) {
                glGenFramebuffers(1, &e.fbo);
                glGenRenderbuffers(1, &e.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.w, e.h);
                glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.id, 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                          e.depth);
            }
        } else if (!target && e.revision != t->Revision()) {
            // Same size, new content: the storage is reused and overwritten. With no pixels at
            // hand the upload is skipped and the GPU copy stays as it is.
            glBindTexture(GL_TEXTURE_2D, e.id);
            if (!t->Pixels().empty())
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.w, e.h, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
            e.mipsStale = true;
            e.revision = t->Revision();
            t->ReleasePixels();
        }
        return &e;
    }
    GLuint TextureId(const std::shared_ptr<Texture>& t) {
        TexEntry* e = Entry(t);
        return e ? e->id : 0;
    }
    // For meshes, whose repeatSampler reads mipmaps. The chain is built at the first use after an
    // upload, so a texture that only the UI draws never pays for it.
    GLuint MipmappedTextureId(const std::shared_ptr<Texture>& t) {
        TexEntry* e = Entry(t);
        if (!e) return 0;
        if (e->mipsStale) {
            glBindTexture(GL_TEXTURE_2D, e->id);
            glGenerateMipmap(GL_TEXTURE_2D);
            ++stats.mipmapBuilds;
            e->mipsStale = false;
        }
        return e->id;
    }

    // Finds or makes the vertex array of a mesh; null for no mesh or one without triangles. A
    // changed revision uploads the vertices and indices as a whole into the same GL buffers.
    MeshEntry* Entry(const std::shared_ptr<Mesh>& m) {
        if (!m || m->triangles.empty()) return nullptr;
        MeshEntry& e = meshes[m.get()];
        if (e.owner.lock().get() != m.get()) {
            Release(e);
            e.owner = m;
        }
        e.used = frame;
        if (!e.vao || e.revision != m->Revision()) {
            if (!e.vao) {
                glGenVertexArrays(1, &e.vao);
                glGenBuffers(1, &e.vbo);
                glGenBuffers(1, &e.ibo);
            }
            std::vector<MeshVertex> v(m->vertices.size());
            for (size_t i = 0; i < v.size(); ++i) {
                const Vector3& p = m->vertices[i];
                Vector3 n = i < m->normals.size() ? m->normals[i] : Vector3::zero;
                Vector2 uv = i < m->uv.size() ? m->uv[i] : Vector2{};
                v[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
            }
            // The vertex array must be bound first: it records the index buffer and the attribute
            // pointers that are set while it is bound.
            glBindVertexArray(e.vao);
            glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->triangles.size() * 4),
                         m->triangles.data(), GL_STATIC_DRAW);
            MeshLayout();
            glBindVertexArray(0);
            e.count = static_cast<GLsizei>(m->triangles.size());
            e.revision = m->Revision();
        }
        return &e;
    }

    // Needs the vertex array and its vertex buffer bound, since each attribute pointer remembers
    // the GL_ARRAY_BUFFER of the moment.
    static void MeshLayout() {
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    }

    // Frees GPU copies whose owner is gone or that have not been used for more than 600 frames,
    // about ten seconds at 60 frames a second. A texture or mesh dropped for its age is uploaded
    // again by Entry when it is next drawn.
    void Sweep() {
        // A texture that gave its pixels up keeps its GPU copy for as long as it lives: there is no other.
        const auto stale = [&](const TexEntry& e) {
            const auto owner = e.owner.lock();
            return !owner || (frame - e.used > 600 && owner->IsReadable());
        };
        for (auto it = textures.begin(); it != textures.end();)
            if (stale(it->second)) {
                Release(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        for (auto it = meshes.begin(); it != meshes.end();)
            if (it->second.owner.expired() || frame - it->second.used > 600) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
    }

    // [SECTION] Glyph atlas
    static constexpr int kAtlas = 2048;
    GLuint atlas = 0;
    // Glyphs are packed on shelves: side by side from shelfX, on a shelf that starts at shelfY and
    // is as high as its tallest glyph so far, shelfH.
    int shelfX = 0, shelfY = 0, shelfH = 0;
    bool atlasFull = false;
    struct AtlasGlyph {
        float u0, v0, u1, v1;
        int w, h, left, top;
    };
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    GlyphBitmap bitmap;

    // Looks a glyph up in the atlas and rasterises it there on first use. Null when it cannot be
    // drawn or the atlas has no room. The pointer holds until ResetAtlasIfFull empties the map.
    const AtlasGlyph* Glyph(const ShapedGlyph& g, int px) {
        px = std::clamp(px, 4, 256);
        // The size takes the low 9 bits (256 at most after the clamp), the bold flag bit 15, the
        // face bits 16 to 23 and the glyph index the rest: glyph 5 of face 1 at 24 pixels is 5 ×
        // 2^24 + 2^16 + 24. Without the clamp, a large size could run into the bold flag.
        std::uint64_t key =
            (static_cast<std::uint64_t>(g.glyph) << 24) | (static_cast<std::uint64_t>(g.face) << 16) |
            (static_cast<std::uint64_t>(g.syntheticBold) << 15) | static_cast<std::uint64_t>(px);
        if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
        if (!fonts.Rasterize(g, px, bitmap)) return nullptr;
        int w = bitmap.width + 2, h = bitmap.height + 2;  // a clear pixel around each glyph against bleeding
        // No room to the right: a new shelf opens past the tallest glyph of this one. At shelfX
        // 2040 a glyph of 20 pixels with its border goes to x = 0 of the next shelf.
        if (shelfX + w > kAtlas) {
            shelfX = 0;
            shelfY += shelfH;
            shelfH = 0;
        }
        if (shelfY + h > kAtlas || w > kAtlas) {
            // Full: start over next frame; this frame's text keeps what it has.
            atlasFull = true;
            return nullptr;
        }
        AtlasGlyph a{};
        a.w = bitmap.width;
        a.h = bitmap.height;
        a.left = bitmap.left;
        a.top = bitmap.top;
        // A space has no pixels to upload but is still entered, so it is not rasterised again;
        // EmitGlyphs skips its width of 0.
        if (bitmap.width > 0 && bitmap.height > 0) {
            glBindTexture(GL_TEXTURE_2D, atlas);
            // One byte per pixel and any width: at the default alignment of 4, GL would read rows
            // of 5 pixels 8 bytes apart. The default is put back for other uploads.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // FreeType's rows go top-down; the atlas keeps them so and flips v instead.
            glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX + 1, shelfY + 1, bitmap.width, bitmap.height, GL_RED,
                            GL_UNSIGNED_BYTE, bitmap.alpha.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        a.u0 = static_cast<float>(shelfX + 1) / kAtlas;
        a.v0 = static_cast<float>(shelfY + 1) / kAtlas;
        a.u1 = static_cast<float>(shelfX + 1 + bitmap.width) / kAtlas;
        a.v1 = static_cast<float>(shelfY + 1 + bitmap.height) / kAtlas;
        shelfX += w;
        shelfH = std::max(shelfH, h);
        return &glyphs.emplace(key, a).first->second;
    }
    // Runs at the start of Render, when no queued quad refers to the atlas and nothing holds a
    // glyph pointer or a layout. The packing restarts at the corner and later glyphs overwrite the
    // old ones.
    void ResetAtlasIfFull() {
        if (!atlasFull) return;
        Log::Debug("the glyph atlas is full; starting it again");
        glyphs.clear();
        shelfX = shelfY = shelfH = 0;
        atlasFull = false;
        textLayouts.clear();
    }

    // [SECTION] Quad batches (UI, camera pictures, 3-D text)
    struct Batch {
        GLuint tex = 0;  // 0 while only solid quads are in it
        size_t firstQuad = 0, quads = 0;
    };
    std::vector<QuadVertex> quadVerts;
    std::vector<Batch> batches;
    // Stamped into each quad as it is added, so whoever queues quads sets it first.
    Rect clip = kNoClip;

    void BeginQuads() {
        quadVerts.clear();
        batches.clear();
        batches.push_back({});
    }
    // kind: 0 texture, 1 glyph, 2 solid. Returns the mode for the vertices.
    float Mode(GLuint tex, int kind) {
        // The shader samples nothing for a solid quad, so it fits into any batch and leaves that
        // batch's texture alone.
        if (kind == 2) return 2;
        Batch* b = &batches.back();
        // A batch takes the first texture it meets, and a different one opens a new batch that
        // starts where the last ends. Solid, picture A, solid, A, atlas makes two batches. Draw
        // order is kept, as batches are never merged or sorted.
        if (b->tex && b->tex != tex) {
            const size_t start = b->firstQuad + b->quads;
            batches.push_back({});
            b = &batches.back();
            b->firstQuad = start;
        }
        b->tex = tex;
        return static_cast<float>(kind);
    }
    // Corners bottom-left, top-left, top-right, bottom-right, with their uvs.
    void Quad(const Vector3 p[4], const Vector2 uv[4], const Color& color, GLuint tex, int kind,
              float radius = 0, float halfW = 0, float halfH = 0) {
        float mode = Mode(tex, kind);
        auto c = Bytes(color);
        static constexpr float sx[4] = {-1, -1, 1, 1}, sy[4] = {-1, 1, 1, -1};
        for (int i = 0; i < 4; ++i) {
            QuadVertex v{};
            v.x = p[i].x;
            v.y = p[i].y;
            v.z = p[i].z;
            v.u = uv[i].x;
            v.v = uv[i].y;
            std::memcpy(v.color, c.data(), 4);
            // Input of the rounded corners. With a half size of 50 × 20 and radius 10, the corner
            // point (50, 20) lies 4.1 outside the arc and gets alpha 0, while (50, 0) lies on the
            // edge with distance 0 and gets 0.5, which smooths the rim over about one pixel.
            v.shape[0] = sx[i] * halfW;
            v.shape[1] = sy[i] * halfH;
            v.shape[2] = halfW;
            v.shape[3] = halfH;
            v.params[0] = radius;
            v.params[1] = mode;
            v.clip[0] = clip.XMin();
            v.clip[1] = clip.YMin();
            v.clip[2] = clip.XMax();
            v.clip[3] = clip.YMax();
            quadVerts.push_back(v);
        }
        ++batches.back().quads;
    }
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua, const Vector2& ub,
                  const Vector2& uc, const Color& color, GLuint tex, int kind) {
        Vector3 p[4] = {a, b, c, c};
        Vector2 uv[4] = {ua, ub, uc, uc};
        Quad(p, uv, color, tex, kind);
    }
    // Each quad is two triangles over its four corners; quad 1 has the indices 4, 5, 6 and 4, 6,
    // 7. The pattern does not depend on the quads' content, so the buffer is rewritten only to
    // grow, at least doubling each time.
    void EnsureQuadIndices(size_t quads) {
        if (quads <= quadIboQuads) return;
        size_t n = std::max<size_t>(quads, quadIboQuads * 2);
        std::vector<std::uint32_t> idx(n * 6);
        for (size_t q = 0; q < n; ++q) {
            auto b = static_cast<std::uint32_t>(q * 4);
            std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&idx[q * 6], six, sizeof six);
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        quadIboQuads = n;
    }
    // Uploads the queued quads, draws one call per batch and leaves the queue empty. The caller
    // has set the framebuffer, viewport, depth test and blending before; `proj` must fit the space
    // of the queued positions, so quads of different spaces cannot share a flush.
    void FlushQuads(const Matrix4x4& proj) {
        if (quadVerts.empty()) return;
        GlTimer timer(stats.glMs);
        // Before quadVao is bound, because growing the index buffer leaves no vertex array bound.
        EnsureQuadIndices(quadVerts.size() / 4);
        glUseProgram(quadProgram);
        glUniformMatrix4fv(quadProj, 1, GL_FALSE, proj.m);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVerts.size() * sizeof(QuadVertex)),
                     quadVerts.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, clampSampler);
        for (const Batch& b : batches) {
            if (!b.quads) continue;
            glBindTexture(GL_TEXTURE_2D, b.tex ? b.tex : white);
            // The offset is in bytes: 6 indices of 4 bytes a quad, so a batch from quad 10 starts
            // at 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstQuad * 6 * 4));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(b.quads * 2);
        }
        stats.uiQuads += static_cast<int>(quadVerts.size() / 4);
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);
        BeginQuads();
    }

    // [SECTION] UI of the canvases
    struct CachedLayout {
        std::string content;
        float fontSize = 0, width = 0, height = 0, lineSpacing = 0;
        int alignment = 0;
        bool wrap = false, rich = false, bold = false;
        Color color;
        long used = 0;
        std::vector<PlacedGlyph> glyphs;
    };
    std::unordered_map<const void*, CachedLayout> textLayouts;

    // Lays a text out only when one of its inputs has changed. The reference stays good while
    // other texts are laid out, since the map's entries do not move; a new layout for the same
    // owner overwrites it.
    const std::vector<PlacedGlyph>& Layout(const void* owner, std::string_view content, float fontSize, bool bold,
                                           bool rich, const Color& color, const TextBox& box) {
        CachedLayout& c = textLayouts[owner];
        c.used = frame;
        int align = static_cast<int>(box.alignment);
        // The colour belongs to the comparison because it is stored in the placed glyphs. An empty
        // result for a text with content is not reused but laid out again.
        if (c.content != content || c.fontSize != fontSize || c.width != box.width ||
            c.height != box.height || c.lineSpacing != box.lineSpacing || c.alignment != align ||
            c.wrap != box.wrap || c.rich != rich || c.bold != bold || !(c.color == color) ||
            (c.glyphs.empty() && !content.empty())) {
            c.content = content;
            c.fontSize = fontSize;
            c.width = box.width;
            c.height = box.height;
            c.lineSpacing = box.lineSpacing;
            c.alignment = align;
            c.wrap = box.wrap;
            c.rich = rich;
            c.bold = bold;
            c.color = color;
            LayOutText(fonts, StyledRuns(content, color, fontSize, bold, rich), box, c.glyphs);
        }
        return c.glyphs;
    }

    // Glyph quads of a laid-out text in a local frame (x right, y up, origin at `origin`), mapped by `m`.
    // `tint`, when given, replaces every glyph's colour (its alpha still scaled by the glyph's own).
    void EmitGlyphs(const std::vector<PlacedGlyph>& placed, const Matrix4x4& m, Vector2 origin,
                    float pxPerUnit, float alphaScale, const Color* tint = nullptr) {
        for (const PlacedGlyph& g : placed) {
            // Bitmaps exist at whole pixel sizes only, and k scales them back to the exact size:
            // 14.3 units at 2 pixels a unit pick the 29-pixel bitmap, each of whose pixels then
            // covers 14.3 / 29 = 0.49 units. The clamp must equal the one in Glyph, or k would not
            // fit the bitmap.
            int px = std::clamp(static_cast<int>(std::lround(g.size * pxPerUnit)), 4, 256);
            const AtlasGlyph* a = Glyph(g.glyph, px);
            if (!a || a->w == 0) continue;
            float k = g.size / static_cast<float>(px);  // units per bitmap pixel
            float x0 = origin.x + g.x + g.glyph.xOffset * g.size + static_cast<float>(a->left) * k;
            float yTop = origin.y - g.baseline + g.glyph.yOffset * g.size + static_cast<float>(a->top) * k;
            float x1 = x0 + static_cast<float>(a->w) * k, yBottom = yTop - static_cast<float>(a->h) * k;
            Vector3 p[4] = {m.MultiplyPoint3x4({x0, yBottom, 0}), m.MultiplyPoint3x4({x0, yTop, 0}),
                            m.MultiplyPoint3x4({x1, yTop, 0}), m.MultiplyPoint3x4({x1, yBottom, 0})};
            // Bitmap rows are stored top first, so the lower corners take v1 and the upper ones
            // v0.
            Vector2 uv[4] = {{a->u0, a->v1}, {a->u0, a->v0}, {a->u1, a->v0}, {a->u1, a->v1}};
            Color c = tint ? Color(tint->r, tint->g, tint->b, tint->a * g.color.a) : g.color;
            c.a *= alphaScale;
            Quad(p, uv, c, atlas, 1);
            ++stats.glyphs;
        }
    }

    void DrawUiQuad(const UiQuad& q) {
        clip = q.clip;
        // A quad without a texture, or with an empty one, is drawn in its plain colour as kind 2.
        GLuint tex = q.texture ? TextureId(*q.texture) : 0;
        Quad(q.corners, q.uv, q.color, tex, tex ? 0 : 2, q.radius, q.halfWidth, q.halfHeight);
    }

    void DrawUiText(const UiText& t) {
        if (!fonts.Loaded()) return;
        clip = t.clip;
        TextBox box{t.width, t.height, t.alignment, t.lineSpacing, t.wrap};
        const auto& placed = Layout(t.key, t.text, t.fontSize, t.bold, t.rich, t.color, box);
        EmitGlyphs(placed, t.localToScreen, t.origin, t.pixelsPerUnit, 1);
    }

    // [SECTION] Cameras and meshes
    struct MeshItem {
        const Mesh* mesh;
        // Entry needs the shared_ptr itself to keep a weak reference to the owner.
        const std::shared_ptr<Mesh>* meshRef;
        const Material* material;
        const Matrix4x4* world;
        float distance;
    };
    std::vector<MeshItem> meshItems;
    Material defaultMaterial;
    std::vector<MeshVertex> batchVerts;
    std::vector<std::uint32_t> batchIdx;

    // Sets the uniforms, the texture and the blend, depth and colour masks for the items that
    // follow. The mesh program must be in use. Nothing is put back here: DrawItems resets the
    // colour mask and DrawCamera the depth mask.
    void SetMaterial(const Material& mat, const Mesh* mesh, const Vector3& light, bool lit) {
        Color color = mat.color;
        if (mesh && &mat == &defaultMaterial) color = mesh->baseColor;
        glUniform4f(meshColor, color.r, color.g, color.b, color.a);
        glUniform4f(meshST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                    mat.mainTextureOffset.y);
        glUniform1i(meshLit, lit && mat.shader == ShaderKind::Diffuse ? 1 : 0);
        glUniform3f(meshLight, light.x, light.y, light.z);
        glActiveTexture(GL_TEXTURE0);
        GLuint tex = MipmappedTextureId(mat.mainTexture);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white);
        glBindSampler(0, repeatSampler);
        // A depth-only occluder fills the depth buffer and leaves the picture behind it untouched.
        GLboolean colour = mat.depthOnly ? GL_FALSE : GL_TRUE;
        glColorMask(colour, colour, colour, colour);
        // Transparent surfaces are still tested against the depth buffer but do not write to it,
        // so one of them does not hide another that is drawn after it.
        if (mat.transparent) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // Draws the gathered small meshes in one call with whatever material is set, so it has to run
    // before SetMaterial changes it.
    void FlushBatch() {
        if (batchIdx.empty()) return;
        GlTimer timer(stats.glMs);
        glBindVertexArray(batchVao);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVerts.size() * sizeof(MeshVertex)),
                     batchVerts.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIdx.empty() ? 0 : batchIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIdx.size() * 4), batchIdx.data(),
                     GL_STREAM_DRAW);
        glUniformMatrix4fv(meshModel, 1, GL_FALSE, Matrix4x4::identity.m);
        glUniformMatrix4fv(meshNormal, 1, GL_FALSE, Matrix4x4::identity.m);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIdx.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batchIdx.size() / 3);
        batchVerts.clear();
        batchIdx.clear();
    }

    static constexpr size_t kBatchable = 300;  // vertices: icons, labels' quads, small markers

    void AppendToBatch(const MeshItem& it) {
        // Indices are shifted by the vertices already gathered: after 8 of them, a mesh's triangle
        // 0, 1, 2 becomes 8, 9, 10.
        auto base = static_cast<std::uint32_t>(batchVerts.size());
        const Mesh& m = *it.mesh;
        const Matrix4x4 normals = NormalMatrix(*it.world);
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            Vector3 p = it.world->MultiplyPoint3x4(m.vertices[i]);
            Vector3 n = i < m.normals.size() ? normals.MultiplyVector(m.normals[i]).Normalized() : Vector3::zero;
            Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
            batchVerts.push_back({p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        for (std::uint32_t idx : m.triangles) batchIdx.push_back(base + idx);
    }

    // Draws the items in the given order. Runs of small meshes in the same state go through the
    // batch; a large mesh is drawn from its own buffers with its matrix as a uniform, after a
    // flush that keeps the order.
    void DrawItems(std::vector<const MeshItem*>& list, const Vector3& light) {
        const Material* current = nullptr;
        const Mesh* currentMeshColor = nullptr;
        for (const MeshItem* it : list) {
            const Material& mat = it->material ? *it->material : defaultMaterial;
            bool small = it->mesh->vertices.size() <= kBatchable;
            // Items without a material share defaultMaterial but take their colour from the mesh,
            // so for them the mesh has to be the same too.
            bool sameState = current == &mat && (it->material || currentMeshColor == it->mesh);
            if (!sameState) {
                FlushBatch();
                SetMaterial(mat, it->mesh, light, !it->mesh->normals.empty());
                current = &mat;
                currentMeshColor = it->mesh;
            }
            if (small) {
                AppendToBatch(*it);
                continue;
            }
            // Also before the timer below, so that FlushBatch's own timer does not count the same
            // time twice.
            FlushBatch();
            GlTimer timer(stats.glMs);
            MeshEntry* e = Entry(*it->meshRef);
            if (!e) continue;
            glUniformMatrix4fv(meshModel, 1, GL_FALSE, it->world->m);
            glUniformMatrix4fv(meshNormal, 1, GL_FALSE, NormalMatrix(*it->world).m);
            glBindVertexArray(e->vao);
            glDrawElements(GL_TRIANGLES, e->count, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += e->count / 3;
        }
        // Draws what the last run left in the batch; the colour mask then goes back to writing, or
        // a depth-only item at the end would blank the texts and clears that follow.
        FlushBatch();
        glBindVertexArray(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // Fills the viewport with the camera picture, keeping its proportions and cutting what sticks
    // out. It positions the quad in pixels of the whole target, so DrawCamera sets the GL viewport
    // to the full target before and to the camera's own part after.
    void DrawBackground(const CameraDraw& cam, const Rect& vp) {
        const std::shared_ptr<Texture>& picture = *cam.picture;
        GLuint tex = TextureId(picture);
        // Cover the viewport: crop the picture's longer side.
        float ta = static_cast<float>(picture->Width()) * cam.pictureUv.width /
                   std::max(1.0f, static_cast<float>(picture->Height()) * cam.pictureUv.height);
        float va = vp.height > 0 ? vp.width / vp.height : 1;
        Rect uv = cam.pictureUv;
        // A wider picture loses its sides equally: 1600 × 900 in a square viewport gives f =
        // 0.5625, so a full uv rect ends with uv.width 0.5625 and uv.x 0.21875.
        if (ta > va) {
            float f = va / ta;
            uv.x += uv.width * (1 - f) / 2;
            uv.width *= f;
        } else if (ta > 0) {
            float f = ta / va;
            uv.y += uv.height * (1 - f) / 2;
            uv.height *= f;
        }
        // A negative width runs the uvs backwards: x 0.2 and width 0.6 become x 0.8 and width
        // -0.6.
        if (cam.pictureMirrored) {
            uv.x += uv.width;
            uv.width = -uv.width;
        }
        Vector3 p[4] = {
            {vp.x, vp.y, 0}, {vp.x, vp.YMax(), 0}, {vp.XMax(), vp.YMax(), 0}, {vp.XMax(), vp.y, 0}};
        Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.y}};
        clip = kNoClip;
        Quad(p, uvs, cam.pictureColor, tex, 0);
        // With the depth test off nothing is written to depth either, so meshes drawn later cover
        // the picture whatever their distance.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        FlushQuads(OrthoPixels(0, 0, static_cast<float>(frameW), static_cast<float>(frameH)));
    }

    // Where a laid-out 3-D text's box lands on screen (pixels of `vp`), from its glyphs' pen positions.
    static Rect ScreenBox(const std::vector<PlacedGlyph>& placed, const Matrix4x4& m, const Matrix4x4& viewProj,
                          const Rect& vp) {
        float x0 = 0, x1 = 0, yTop = 0, yBottom = 0;
        bool first = true;
        for (const PlacedGlyph& g : placed) {
            // The box comes from pen positions and fixed shares of the size, without the real
            // bitmaps: 0.9 above the baseline and 0.25 below, so size 20 spans from 18 to -5.
            const float left = g.x, right = g.x + g.glyph.advance * g.size;
            const float top = -g.baseline + g.size * 0.9f, bottom = -g.baseline - g.size * 0.25f;
            x0 = first ? left : std::min(x0, left);
            x1 = first ? right : std::max(x1, right);
            yTop = first ? top : std::max(yTop, top);
            yBottom = first ? bottom : std::min(yBottom, bottom);
            first = false;
        }
        float sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
        first = true;
        // All four corners are projected, because in a turned text any of them can be the extreme
        // one.
        for (const Vector2 c : {Vector2{x0, yBottom}, Vector2{x0, yTop}, Vector2{x1, yTop}, Vector2{x1, yBottom}}) {
            const Vector3 world = m.MultiplyPoint3x4({c.x, c.y, 0});
            const Vector4 clipPos = viewProj * Vector4(world.x, world.y, world.z, 1);
            // Keeps the division finite when a corner lies in the camera's plane.
            const float w = std::abs(clipPos.w) < 1e-6f ? 1e-6f : clipPos.w;
            const float px = vp.x + (clipPos.x / w + 1) * 0.5f * vp.width, py = vp.y + (clipPos.y / w + 1) * 0.5f * vp.height;
            sx0 = first ? px : std::min(sx0, px);
            sx1 = first ? px : std::max(sx1, px);
            sy0 = first ? py : std::min(sy0, py);
            sy1 = first ? py : std::max(sy1, py);
            first = false;
        }
        return {sx0, sy0, sx1 - sx0, sy1 - sy0};
    }

    // Works in two passes: the first lays out the visible texts and collects the boxes of those to
    // be decluttered, and the second queues glyphs, since KeepUncovered can only decide once it
    // has the whole crowd. The glyphs are queued in world space and drawn by one flush with the
    // camera's matrix.
    void DrawTextMeshes(const DrawList& list, const CameraDraw& cam, const Matrix4x4& viewProj, const Rect& vp) {
        if (list.texts.empty() || !fonts.Loaded()) return;
        clip = kNoClip;
        float tanHalf = std::tan(cam.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
        Vector3 camPos = cam.position;
        struct Pending {
            const WorldText* tm;
            const std::vector<PlacedGlyph>* placed;
            Matrix4x4 m;
            float pxPerUnit;
        };
        std::vector<Pending> pending;
        std::vector<LabelBox> crowd;       // the decluttered labels' boxes
        std::vector<size_t> crowdPending;  // and their places in `pending`
        for (const WorldText& text : list.texts) {
            const WorldText* tm = &text;
            if (!cam.Sees(tm->layer)) continue;
            // One-sided: a text seen from behind would read mirrored (and on the globe it is behind the
            // globe anyway), so it is not drawn at all.
            const Vector3 toText = tm->position - camPos;
            if (Vector3::Dot(toText, tm->forward) < 0) continue;
            const float facing = Vector3::Dot(toText.Normalized(), tm->forward);
            if (tm->declutter && facing < kGrazingLabel) continue;
            TextBox box{0, 0, tm->anchor, 1, false};
            const auto& placed = Layout(tm->key, tm->text, tm->fontSize, false, tm->rich, tm->color, box);
            // World units per font-size unit, and the glyphs' size on screen to pick the bitmap size.
            const Matrix4x4& m = tm->world;
            // The length of the world matrix's second column: how long one unit of the text's
            // height is in the world.
            float worldPerUnit = Vector3{m(0, 1), m(1, 1), m(2, 1)}.Magnitude();
            float dist = std::max(0.01f, toText.Magnitude());
            // Screen pixels per world unit at that distance. With 1080 pixels, a field of view of
            // 60 degrees and distance 10 it is about 93.5; at 0.01 world units per text unit, font
            // size 36 would be 33.7 pixels and is rounded to 34, so pxPerUnit is 34 / 36.
            float pxPerWorld = vp.height / (2 * tanHalf * dist);
            // Whole even pixel sizes keep the atlas from filling with near-identical bitmaps as labels move.
            float pxPerUnit = std::max(0.1f, std::round(worldPerUnit * pxPerWorld * tm->fontSize / 2) * 2 /
                                                 std::max(1.0f, tm->fontSize));
            if (tm->declutter) {
                crowd.push_back({ScreenBox(placed, m, viewProj, vp), facing});
                crowdPending.push_back(pending.size());
            }
            pending.push_back({tm, &placed, m, pxPerUnit});
        }
        std::vector<bool> drawn(pending.size(), true);
        const std::vector<bool> keep = KeepUncovered(crowd);
        for (size_t i = 0; i < crowd.size(); ++i) drawn[crowdPending[i]] = keep[i];
        for (size_t i = 0; i < pending.size(); ++i) {
            if (!drawn[i]) continue;
            const Pending& p = pending[i];
            const WorldText* tm = p.tm;
            if (tm->outlineWidth > 0 && tm->outlineColor.a > 0) {
                // The rim: the glyphs in the outline colour, shifted diagonally by the width, under the
                // text (four copies: a label costs five times its glyphs).
                const float d = tm->outlineWidth / std::max(0.01f, p.pxPerUnit);
                // The width is in screen pixels and d in text units: 2 pixels at 0.5 pixels a unit
                // are 4 units.
                for (const Vector2 shift : {Vector2{d, d}, Vector2{-d, -d}, Vector2{d, -d}, Vector2{-d, d}})
                    EmitGlyphs(*p.placed, p.m, shift, p.pxPerUnit, 1, &tm->outlineColor);
            }
            EmitGlyphs(*p.placed, p.m, {0, 0}, p.pxPerUnit, 1);
        }
        // Texts are hidden by nearer meshes but write no depth, so overlapping glyph quads and
        // outline copies do not cut into each other.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        FlushQuads(viewProj);
        glDepthMask(GL_TRUE);
    }

    // Draws one camera into the frame or into its own render texture: clear, picture, opaque
    // meshes, transparent meshes, texts. The scissor confines these steps to the camera's part of
    // the target, and the pixels are read back at the end when the target asks for it.
    void DrawCamera(const DrawList& list, const CameraDraw& cam) {
        GLuint fbo = frameFbo;
        float targetW = static_cast<float>(frameW), targetH = static_cast<float>(frameH);
        TexEntry* target = nullptr;
        if (cam.target) {
            // Fetched before the framebuffer is bound below, because creating a render texture
            // binds its own.
            target = Entry(std::static_pointer_cast<Texture>(cam.target));
            if (!target) return;
            fbo = target->fbo;
            targetW = static_cast<float>(target->w);
            targetH = static_cast<float>(target->h);
        }
        Rect vp{cam.rect.x * targetW, cam.rect.y * targetH, cam.rect.width * targetW,
                cam.rect.height * targetH};
        vp = Intersect(vp, {0, 0, targetW, targetH});
        if (vp.width < 1 || vp.height < 1) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        auto ix = static_cast<GLint>(vp.x), iy = static_cast<GLint>(vp.y);
        auto iw = static_cast<GLsizei>(vp.width), ih = static_cast<GLsizei>(vp.height);
        glViewport(0, 0, static_cast<GLsizei>(targetW), static_cast<GLsizei>(targetH));
        glEnable(GL_SCISSOR_TEST);
        glScissor(ix, iy, iw, ih);
        // glClear leaves depth alone while the depth mask is off.
        glDepthMask(GL_TRUE);
        if (cam.clear == CameraDraw::Clear::ColourAndDepth) {
            GlTimer timer(stats.glMs);
            const Color& bc = cam.backgroundColor;
            glClearColor(bc.r, bc.g, bc.b, bc.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clear == CameraDraw::Clear::Depth) {
            GlTimer timer(stats.glMs);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        {
            // The camera picture fills the viewport in the target's pixels.
            if (cam.picture) {
                // DrawBackground takes the target's size from frameW and frameH, so they stand in
                // for it during the call and are then restored, or EnsureFrame would rebuild the
                // frame.
                int fw = frameW, fh = frameH;
                frameW = static_cast<int>(targetW);
                frameH = static_cast<int>(targetH);
                DrawBackground(cam, vp);
                frameW = fw;
                frameH = fh;
            }
        }
        glViewport(ix, iy, iw, ih);
        const Matrix4x4& view = cam.worldToCamera;
        Matrix4x4 proj = Matrix4x4::Perspective(cam.fieldOfView, vp.width / vp.height, cam.nearClip, cam.farClip);
        Matrix4x4 viewProj = proj * view;
        Vector3 camPos = cam.position;
        // The light turns with the camera, so a surface seen from the same side looks the same
        // wherever the camera is.
        Vector3 light = (cam.rotation * Vector3{-0.5f, 0.6f, -1.0f}).Normalized();

        std::vector<const MeshItem*> opaque, transparent;
        meshItems.clear();
        meshItems.reserve(list.meshes.size());  // so that pointers into it stay valid
        for (const MeshDraw& d : list.meshes) {
            if (!cam.Sees(d.layer)) continue;
            const Material* mat = d.material ? d.material : &defaultMaterial;
            const float distance = (d.world.MultiplyPoint3x4(Vector3::zero) - camPos).SqrMagnitude();
            meshItems.push_back({d.mesh.get(), &d.mesh, d.material, &d.world, distance});
            (mat->transparent ? transparent : opaque).push_back(&meshItems.back());
        }
        // Queue first, then the material's address: the address means nothing by itself but puts
        // equal materials side by side, which saves state changes and fills the batches. An item
        // without a material counts as queue 2000.
        std::stable_sort(opaque.begin(), opaque.end(), [](const MeshItem* a, const MeshItem* b) {
            int qa = a->material ? a->material->renderQueue : 2000,
                qb = b->material ? b->material->renderQueue : 2000;
            if (qa != qb) return qa < qb;
            return a->material < b->material;
        });
        // Far to near within a queue, as blending needs what lies behind to be there already.
        std::stable_sort(transparent.begin(), transparent.end(), [](const MeshItem* a, const MeshItem* b) {
            int qa = a->material->renderQueue, qb = b->material->renderQueue;
            if (qa != qb) return qa < qb;
            return a->distance > b->distance;
        });
        // Small transparent meshes (icons) of one material draw together, where the farthest of them
        // stands in the order: they rarely overlap each other, and it saves a draw call per icon.
        {
            std::vector<const MeshItem*> grouped;
            grouped.reserve(transparent.size());
            std::unordered_map<const Material*, std::vector<const MeshItem*>> groups;
            std::vector<const Material*> groupOrder;
            // Writes the groups out in the order in which their materials first appeared. A large
            // mesh forces this first and so acts as a barrier: A1 B1 A2 large A3 becomes A1 A2 B1
            // large A3. Queues stay in order, since a material has a single queue.
            auto flush = [&] {
                for (const Material* m : groupOrder)
                    grouped.insert(grouped.end(), groups[m].begin(), groups[m].end());
                groups.clear();
                groupOrder.clear();
            };
            for (const MeshItem* it : transparent) {
                if (it->mesh->vertices.size() > kBatchable) {
                    flush();
                    grouped.push_back(it);
                    continue;
                }
                auto& g = groups[it->material];
                if (g.empty()) groupOrder.push_back(it->material);
                g.push_back(it);
            }
            flush();
            transparent.swap(grouped);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Triangles that run clockwise on screen are front faces; the others are culled.
        glFrontFace(GL_CW);
        glUseProgram(meshProgram);
        glUniformMatrix4fv(meshViewProj, 1, GL_FALSE, viewProj.m);
        glUniform1i(meshTex, 0);
        // Opaque meshes first: they fill the depth buffer that the transparent ones are tested
        // against.
        DrawItems(opaque, light);
        DrawItems(transparent, light);
        // Texts are drawn without culling. The last item may have left the depth mask or blending
        // off, so both are set again.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        DrawTextMeshes(list, cam, viewProj, vp);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        if (target && cam.target->readBack) {
            auto px = cam.target->MutablePixels();
            glReadPixels(0, 0, target->w, target->h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        }
    }

    // [SECTION] Frame, capture and stats
    void EnsureFrame() {
        if (frameFbo && frameW == wantW && frameH == wantH) return;
        if (frameFbo) {
            glDeleteFramebuffers(1, &frameFbo);
            glDeleteTextures(1, &frameColor);
            glDeleteRenderbuffers(1, &frameDepth);
        }
        frameW = std::max(1, wantW);
        frameH = std::max(1, wantH);
        glGenTextures(1, &frameColor);
        glBindTexture(GL_TEXTURE_2D, frameColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frameW, frameH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameW, frameH);
        glGenFramebuffers(1, &frameFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("the frame buffer of {} x {} is incomplete", frameW, frameH);
        // The new buffers hold no picture yet, so an equal signature must not skip the drawing.
        haveFrame = false;
    }

    static void AddTexture(FrameSignature& s, const Texture* t) {
        // The address alone would miss new content in the same texture; the revision shows it.
        s.Add(t);
        if (t) s.Add(t->Revision()).Add(t->Width()).Add(t->Height());
    }

    // Everything the frame's pixels depend on: the frame's size, the cameras and their pictures, the
    // meshes with their materials, the 3-D texts and the UI's list.
    std::uint64_t Signature(const DrawList& list) const {
        // A value that changes the picture has to be added here as well when one is added to the
        // draw list, or Render takes the changed frame for the old one and leaves it.
        FrameSignature s;
        s.Add(frameW).Add(frameH);
        for (const CameraDraw& cam : list.cameras) {
            s.Add(cam.rect).Add(cam.target.get()).Add(cam.clear).Add(cam.backgroundColor).Add(cam.worldToCamera);
            s.Add(cam.position).Add(cam.rotation).Add(cam.fieldOfView).Add(cam.nearClip).Add(cam.farClip);
            s.Add(cam.cullingMask);
            AddTexture(s, cam.picture ? cam.picture->get() : nullptr);
            s.Add(cam.pictureColor).Add(cam.pictureUv).Add(cam.pictureMirrored);
        }
        for (const MeshDraw& m : list.meshes) {
            s.Add(m.mesh.get()).Add(m.mesh->Revision()).Add(m.mesh->baseColor).Add(m.world).Add(m.layer);
            // The material's values go in beside its address, because a material can be changed in
            // place.
            s.Add(m.material);
            if (const Material* mat = m.material) {
                s.Add(mat->shader).Add(mat->color).Add(mat->mainTextureScale).Add(mat->mainTextureOffset);
                s.Add(mat->transparent).Add(mat->depthOnly).Add(mat->renderQueue);
                AddTexture(s, mat->mainTexture.get());
            }
        }
        for (const WorldText& t : list.texts) {
            s.Add(t.key).Add(t.text).Add(t.fontSize).Add(t.color).Add(t.anchor).Add(t.rich).Add(t.world);
            s.Add(t.position).Add(t.forward).Add(t.layer).Add(t.outlineColor).Add(t.outlineWidth).Add(t.declutter);
        }
        const UiDrawList& ui = list.ui;
        for (const UiDrawList::Item& item : ui.items) s.Add(item.text).Add(item.index);
        for (const UiQuad& q : ui.quads) {
            s.Add(q.corners).Add(q.uv).Add(q.color).Add(q.radius).Add(q.halfWidth).Add(q.halfHeight).Add(q.clip);
            AddTexture(s, q.texture ? q.texture->get() : nullptr);
        }
        for (const UiText& t : ui.texts) {
            s.Add(t.key).Add(t.text).Add(t.fontSize).Add(t.color).Add(t.width).Add(t.height).Add(t.lineSpacing);
            s.Add(t.alignment).Add(t.wrap).Add(t.bold).Add(t.rich).Add(t.localToScreen).Add(t.origin);
            s.Add(t.pixelsPerUnit).Add(t.clip);
        }
        return s.Value();
    }

    // Draws a frame, unless its signature equals that of the frame already in the buffer. The
    // order at the start matters: EnsureFrame settles the size that the signature includes, and
    // may clear haveFrame.
    void Render(const DrawList& list) {
        double t0 = ThreadMs();
        ++frame;
        stats = {};
        ResetAtlasIfFull();
        EnsureFrame();
        const std::uint64_t signature = Signature(list);
        if (haveFrame && signature == drawnSignature) {
            stats.unchanged = true;
            stats.fillMs = list.fillMs;
            stats.cpuMs = ThreadMs() - t0 + list.fillMs;
            return;
        }
        drawnSignature = signature;

        // Colour is blended by source alpha, but alpha with a factor of one: 0.5 over an opaque 1
        // gives 0.5 + 0.5 × 1 = 1. With the colour's factors it would be 0.75, and the frame would
        // turn see-through in places.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, frameW, frameH);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        {
            GlTimer timer(stats.glMs);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        BeginQuads();
        for (const CameraDraw& cam : list.cameras) DrawCamera(list, cam);

        const UiDrawList& ui = list.ui;
        // The last camera may have drawn into its own target with a smaller viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, frameW, frameH);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        BeginQuads();
        // Items are queued in list order, and later ones cover earlier ones as there is no depth
        // test.
        for (const UiDrawList::Item& item : ui.items) {
            if (item.text)
                DrawUiText(ui.texts[item.index]);
            else
                DrawUiQuad(ui.quads[item.index]);
        }
        FlushQuads(OrthoPixels(0, 0, static_cast<float>(frameW), static_cast<float>(frameH)));
        haveFrame = true;
        // Old cache entries are looked for in every 120th frame only, and just when that frame is
        // drawn, since an unchanged one has returned above.
        if (frame % 120 == 0) {
            Sweep();
            for (auto it = textLayouts.begin(); it != textLayouts.end();)
                it = frame - it->second.used > 120 ? textLayouts.erase(it) : std::next(it);
        }
        stats.fillMs = list.fillMs;
        stats.cpuMs = ThreadMs() - t0 + list.fillMs;
    }
};

// Makes no GL calls; the GL objects come with Start, so a renderer can exist before a context.
GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}

// Stop deletes GL objects, so the context must still be current when a started renderer is
// destroyed.
GlRenderer::~GlRenderer() {
    Stop();
}

// Needs a current GL ES 3 context. False, with nothing installed, when a shader program cannot be
// built; missing fonts do not stop it and only leave texts undrawn.
bool GlRenderer::Start(const std::filesystem::path& packFontsDir) {
    Impl& s = *impl;
    s.quadProgram = BuildProgram(kQuadVertex, kQuadFragment, "quads");
    s.meshProgram = BuildProgram(kMeshVertex, kMeshFragment, "meshes");
    if (!s.quadProgram || !s.meshProgram) return false;
    s.quadProj = glGetUniformLocation(s.quadProgram, "uProj");
    glUseProgram(s.quadProgram);
    glUniform1i(glGetUniformLocation(s.quadProgram, "uTex"), 0);
    s.meshViewProj = glGetUniformLocation(s.meshProgram, "uViewProj");
    s.meshModel = glGetUniformLocation(s.meshProgram, "uModel");
    s.meshNormal = glGetUniformLocation(s.meshProgram, "uNormal");
    s.meshST = glGetUniformLocation(s.meshProgram, "uST");
    s.meshColor = glGetUniformLocation(s.meshProgram, "uColor");
    s.meshLit = glGetUniformLocation(s.meshProgram, "uLit");
    s.meshLight = glGetUniformLocation(s.meshProgram, "uLightDir");
    s.meshTex = glGetUniformLocation(s.meshProgram, "uTex");

    glGenVertexArrays(1, &s.quadVao);
    glGenBuffers(1, &s.quadVbo);
    glGenBuffers(1, &s.quadIbo);
    glBindVertexArray(s.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    auto attr = [&](GLuint i, GLint n, GLenum type, bool norm, size_t offset) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, type, norm ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attr(0, 3, GL_FLOAT, false, offsetof(QuadVertex, x));
    attr(1, 2, GL_FLOAT, false, offsetof(QuadVertex, u));
    attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(QuadVertex, color));
    attr(3, 4, GL_FLOAT, false, offsetof(QuadVertex, shape));
    attr(4, 2, GL_FLOAT, false, offsetof(QuadVertex, params));
    attr(5, 4, GL_FLOAT, false, offsetof(QuadVertex, clip));
    glBindVertexArray(0);
    s.EnsureQuadIndices(4096);

    glGenVertexArrays(1, &s.batchVao);
    glGenBuffers(1, &s.batchVbo);
    glGenBuffers(1, &s.batchIbo);
    glBindVertexArray(s.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.batchVbo);
    Impl::MeshLayout();
    glBindVertexArray(0);

    // Sampler objects override the textures' own filter and wrap settings, so one texture can be
    // clamped without mipmaps in the UI and repeated with mipmaps on a mesh.
    glGenSamplers(1, &s.clampSampler);
    glSamplerParameteri(s.clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.clampSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s.clampSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &s.repeatSampler);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeats across but not up and down: a u of 1.25 reads 0.25, while a v above 1 stays on the
    // last row.
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(s.repeatSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Multiplying by white changes nothing, so solid quads and untextured meshes can use the
    // texture path. A single pixel is a full mipmap chain by itself and works with repeatSampler
    // too.
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    glGenTextures(1, &s.atlas);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    std::vector<std::uint8_t> zero(static_cast<size_t>(Impl::kAtlas) * Impl::kAtlas, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Impl::kAtlas, Impl::kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The measurer is installed only with fonts loaded, so layouts measure with the faces that
    // draw them.
    if (s.fonts.Load(packFontsDir)) TextMetrics::Install(&s.fonts);
    s.started = true;
    Renderer::Install(this);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("renderer: {} on {}", version ? version : "?", renderer ? renderer : "?");
    return true;
}

void GlRenderer::Stop() {
    Impl& s = *impl;
    if (!s.started) return;
    // Another renderer may have been installed since; that one is left in place.
    if (Renderer::Current() == this) Renderer::Install(nullptr);
    // The installed measurer points into this object's fonts, so it must not outlive them.
    TextMetrics::Install(nullptr);
    // The entries hold bare GL names, so clearing the maps alone would leak them on the GPU.
    for (auto& [k, e] : s.textures) s.Release(e);
    for (auto& [k, e] : s.meshes) s.Release(e);
    s.textures.clear();
    s.meshes.clear();
    GLuint buffers[] = {s.quadVbo, s.quadIbo, s.batchVbo, s.batchIbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {s.quadVao, s.batchVao};
    glDeleteVertexArrays(2, vaos);
    GLuint samplers[] = {s.clampSampler, s.repeatSampler};
    glDeleteSamplers(2, samplers);
    // Names that are still 0, such as frameColor before the first frame, are ignored by GL.
    GLuint texs[] = {s.white, s.atlas, s.frameColor};
    glDeleteTextures(3, texs);
    if (s.frameFbo) glDeleteFramebuffers(1, &s.frameFbo);
    if (s.frameDepth) glDeleteRenderbuffers(1, &s.frameDepth);
    glDeleteProgram(s.quadProgram);
    glDeleteProgram(s.meshProgram);
    s.started = false;
}

// Only notes the size; the next Render makes the buffers, so this needs no GL context.
void GlRenderer::SetFrameSize(int width, int height) {
    impl->wantW = width;
    impl->wantH = height;
}

void GlRenderer::Render(const DrawList& list) {
    if (impl->started) impl->Render(list);
}

// A copy of the last drawn frame, at the frame's size and not the window's. Null before the first
// frame.
std::shared_ptr<Texture> GlRenderer::CaptureFrame() {
    Impl& s = *impl;
    if (!s.started || !s.haveFrame) return nullptr;
    auto t = std::make_shared<Texture>(s.frameW, s.frameH);
    auto px = t->MutablePixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.frameW, s.frameH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screen is opaque
    return t;
}

const RenderStats& GlRenderer::Stats() const {
    return impl->stats;
}

// Scales the frame to w × h of the default framebuffer with linear filtering, and leaves that
// framebuffer bound. The scissor test would cut the copy; Render and DrawCamera leave it off.
void GlRenderer::BlitToDefault(int w, int h) {
    Impl& s = *impl;
    if (!s.started || !s.frameFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.frameW, s.frameH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace globe::gl
