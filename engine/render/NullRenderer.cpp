/*
 * Keeps a copy of each draw list and restarts the stats every frame.
 */
#include "engine/render/NullRenderer.h"

namespace globe {

void NullRenderer::Render(const DrawList& list) {
    last = list;
    ++frames;
    stats = {};
    stats.uiQuads = static_cast<int>(list.ui.quads.size());
    stats.cpuMs = stats.fillMs = list.fillMs;
}

}  // namespace globe
