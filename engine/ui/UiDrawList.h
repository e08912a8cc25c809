#pragma once
// What the canvases draw in one frame, in drawing order: quads (pictures, plain rects, the triangles of
// radial fills) and texts, each with the screen rect it is clipped to. Filled from the scene by
// FillUiDrawList, drawn by a renderer, read by tests: the UI's geometry (fills, radial fills, keeping
// the aspect, rounded corners, masks, the order of canvases) is worked out here, not in the renderer.
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace globe {

class Canvas;
class Texture;

struct UiQuad {
    // Corners bottom-left, top-left, top-right, bottom-right in screen pixels; a triangle repeats its
    // third corner.
    Vector3 corners[4];
    Vector2 uv[4];
    Color color;
    // The picture, as its owner holds it (valid for the frame); none, or an empty one: a plain colour.
    const std::shared_ptr<Texture>* texture = nullptr;
    // Rounded corners: the radius, and half the quad's width and height, in pixels (0: square).
    float radius = 0, halfWidth = 0, halfHeight = 0;
    Rect clip;
};

struct UiText {
    const Text* source = nullptr;  // the same for one label from frame to frame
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

// The shown root canvases of the running engine that draw on the screen, in drawing order: camera-space
// ones below overlays, then by sorting order, then in the order of the roots.
std::vector<Canvas*> ScreenCanvases();
// Appends the UI of `canvases` (drawn in that order) on a screen of `screen` pixels.
void FillUiDrawList(const std::vector<Canvas*>& canvases, const Rect& screen, UiDrawList& out);

}  // namespace globe
