#pragma once
// Gathers what the running engine's scene draws in this frame into a draw list: every enabled camera
// (in drawing order) with its camera picture, the meshes and 3-D texts of shown objects (in the order of
// the scene), then the screen's canvases. Renderers draw the list and never read the scene.
#include "engine/render/DrawList.h"

namespace globe {

// Clears `out` and fills it for a screen of `width` × `height` pixels.
void FillDrawList(int width, int height, DrawList& out);

}  // namespace globe
