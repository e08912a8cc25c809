#pragma once
// What the canvases draw in one frame, in drawing order: quads (pictures, plain rects, the triangles of
// radial fills) and texts, each with the screen rect it is clipped to. The UI's geometry (fills, radial
// fills, keeping the aspect, rounded corners, masks, the order of canvases) is worked out here, not in
// the renderer.
#include "engine/render/DrawList.h"

#include <vector>

namespace globe {

class Canvas;

// The shown root canvases of the running engine that draw on the screen, in drawing order: camera-space
// ones below overlays, then by sorting order, then in the order of the roots.
std::vector<Canvas*> ScreenCanvases();
// Appends the UI of `canvases` (drawn in that order) on a screen of `screen` pixels.
void FillUiDrawList(const std::vector<Canvas*>& canvases, const Rect& screen, UiDrawList& out);

}  // namespace globe
