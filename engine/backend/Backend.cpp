/*
 * Copies the renderer's last frame into a texture, or fills it with opaque black when there is no
 * usable frame.
 */
#include "engine/backend/Backend.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace globe {

bool Backend::CaptureScreen(Texture& out) {
    // The renderer's last finished frame when there is one: the picture the user saw.
    if (Renderer* renderer = Renderer::Current())
        if (auto frame = renderer->CaptureFrame(); frame && frame->Width() > 0 && frame->Height() > 0) {
            // Resized before the copy, because std::copy takes its length from the source and does
            // not grow the destination.
            out.Reinitialize(frame->Width(), frame->Height());
            const auto& pixels = frame->Pixels();
            std::copy(pixels.begin(), pixels.end(), out.MutablePixels().begin());
            return true;
        }
    // Also reached when a renderer exists but returns no frame or an empty one.
    Vector2 size = ScreenSize();
    out.Reinitialize(static_cast<int>(size.x), static_cast<int>(size.y));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, {0, 0, 0, 255});
    return true;
}

}  // namespace globe
