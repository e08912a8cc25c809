#include "engine/backend/Backend.h"

#include "engine/render/Texture.h"

namespace globe {

bool Backend::CaptureScreen(Texture& out) {
    Vector2 size = ScreenSize();
    out.Reinitialize(static_cast<int>(size.x), static_cast<int>(size.y));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, {0, 0, 0, 255});
    return true;
}

}  // namespace globe
