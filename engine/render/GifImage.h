#pragma once
// Animated GIF pictures decoded into frames: each frame is the whole picture as it stands after that
// frame's image was drawn (disposal and transparency applied), as a texture with its delay in seconds.
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace globe {

struct GifFrame {
    std::shared_ptr<Texture> texture;
    float delay = 0;  // seconds, as the file gives it (0 when it gives none)
};

class GifImage {
public:
    // Null, with one log line, for bytes that are not a GIF, a damaged or truncated file, a file without
    // frames, or one whose canvas or frames together pass the picture limits (kMaxPictureSide a side,
    // kMaxPicturePixels for the canvas times the frame count, since every frame is kept whole).
    // `pixelBudget` lowers the limit on the canvas times the frame count.
    static std::shared_ptr<GifImage> Decode(std::span<const std::uint8_t> bytes,
                                            std::size_t pixelBudget = kMaxPicturePixels);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<GifFrame>& Frames() const { return frames; }

private:
    int width = 0;
    int height = 0;
    std::vector<GifFrame> frames;
};

}  // namespace globe
