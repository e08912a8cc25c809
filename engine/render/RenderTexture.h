#pragma once
// A texture that cameras draw into (Camera::targetTexture). Its pixels live on the GPU: Pixels() stays
// transparent black unless ReadBack is asked for; a RawImage or material showing it shows what the
// camera drew in the last frame. With no renderer it stays blank.
#include "engine/render/Texture.h"

namespace globe {

class RenderTexture : public Texture {
public:
    // Sizes below 1 are taken as 1.
    RenderTexture(int width, int height) : Texture(width < 1 ? 1 : width, height < 1 ? 1 : height) {}
    // Copies the GPU pixels into Pixels() after the next frame is drawn.
    bool readBack = false;
};

}  // namespace globe
