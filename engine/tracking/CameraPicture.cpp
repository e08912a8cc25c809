/*
 * Converts a tracker frame to the texture's layout in one pass, turning over the row order and
 * swapping blue and red.
 */
#include "engine/tracking/CameraPicture.h"

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>

namespace globe {

bool CopyCameraPicture(const ar::Image& frame, Texture& texture) {
    if (!frame.Valid()) return false;
    if (texture.Width() != frame.width || texture.Height() != frame.height)
        texture.Reinitialize(frame.width, frame.height);
    std::span<std::uint8_t> out = texture.MutablePixels();
    const int channels = frame.channels;
    for (int y = 0; y < frame.height; ++y) {
        // For a height of 480, texture row 0 reads frame row 479.
        const std::uint8_t* in = frame.Row(frame.height - 1 - y);
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * frame.width * 4;
        for (int x = 0; x < frame.width; ++x, in += channels, row += 4) {
            // Grey fills all three colours. Otherwise the first three bytes are reversed, and a
            // fourth is stepped over by `in += channels`.
            if (channels == 1) {
                row[0] = row[1] = row[2] = in[0];
            } else {
                row[0] = in[2];
                row[1] = in[1];
                row[2] = in[0];
            }
            row[3] = 255;
        }
    }
    return true;
}

}  // namespace globe
