#pragma once
// What one frame draws, as plain data: the cameras in drawing order with what they see (meshes, 3-D
// texts, the camera picture), then the canvases' quads and texts. Filled from the scene after the
// frame's late updates (FillDrawList), drawn by a renderer, read by tests. Pointers and views in it
// (textures, materials, texts) belong to the scene and stay valid until the scene next changes.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace globe {

class Material;
class Mesh;
class RenderTexture;
class Texture;

struct UiQuad {
    // Corners bottom-left, top-left, top-right, bottom-right in screen pixels; a triangle repeats its
    // third corner.
    Vector3 corners[4];
    Vector2 uv[4];
    Color color;
    // The picture, as its owner holds it; none, or an empty one: a plain colour.
    const std::shared_ptr<Texture>* texture = nullptr;
    // Rounded corners: the radius, and half the quad's width and height, in pixels (0: square).
    float radius = 0, halfWidth = 0, halfHeight = 0;
    Rect clip;
};

struct UiText {
    const void* key = nullptr;  // the label: the same from frame to frame, for caching its layout
    std::string_view text;
    float fontSize = 0;
    Color color;
    float width = 0, height = 0, lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true, bold = false, rich = true;
    Matrix4x4 localToScreen;  // the label's rect units to screen pixels
    Vector2 origin;           // the rect's top-left corner, in rect units
    float pixelsPerUnit = 1;  // for the glyphs' bitmap size
    Rect clip;
};

struct UiDrawList {
    struct Item {
        bool text = false;
        std::uint32_t index = 0;  // into quads or texts
    };
    std::vector<UiQuad> quads;
    std::vector<UiText> texts;
    std::vector<Item> items;  // drawing order, bottom first
    void Clear() {
        quads.clear();
        texts.clear();
        items.clear();
    }
};

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;  // none: the mesh's own colour, unlit unless it has normals
    Matrix4x4 world;
    int layer = 0;
};

// A 3-D text: its glyphs lie in the plane of `world` (font-size units), read along `forward`.
struct WorldText {
    const void* key = nullptr;
    std::string_view text;
    float fontSize = 0;
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool rich = false;
    Matrix4x4 world;
    Vector3 position, forward;
    int layer = 0;
    Color outlineColor;
    float outlineWidth = 0;  // screen pixels; 0: no rim
    bool declutter = false;
};

struct CameraDraw {
    enum class Clear { ColourAndDepth, Depth, Nothing };
    Rect rect{0, 0, 1, 1};                 // of the target, 0..1
    std::shared_ptr<RenderTexture> target;  // none: the screen
    Clear clear = Clear::ColourAndDepth;
    Color backgroundColor;
    Matrix4x4 worldToCamera;
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
    unsigned cullingMask = 0xFFFFFFFFu;
    // The camera picture that covers the viewport first; none when null.
    const std::shared_ptr<Texture>* picture = nullptr;
    Color pictureColor;
    Rect pictureUv{0, 0, 1, 1};
    bool pictureMirrored = false;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

struct DrawList {
    std::vector<CameraDraw> cameras;  // in drawing order; each sees the meshes and texts of its layers
    std::vector<MeshDraw> meshes;
    std::vector<WorldText> texts;
    UiDrawList ui;  // over everything, on the screen
    // The CPU time filling it took, in milliseconds, for the renderer's statistics.
    double fillMs = 0;

    void Clear() {
        cameras.clear();
        meshes.clear();
        texts.clear();
        ui.Clear();
        fillMs = 0;
    }
};

}  // namespace globe
