/*
 * Builds the draw list at the scripted screen size and renders it, if a renderer was given.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/render/Renderer.h"
#include "engine/ui/FrameDrawList.h"

namespace globe {

void HeadlessBackend::Present() {
    if (!renderer) return;
    FillDrawList(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), drawList);
    renderer->Render(drawList);
}

}  // namespace globe
