/*
 * Allocates, checks and deep-copies the pixel buffers that plain image copies share.
 */
#include "ar/Image.h"

namespace globe::ar {

Image Image::Create(int width, int height, int channels) {
    Image image;
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4)) return image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.stride = width * channels;
    image.bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(image.stride) * height);
    return image;
}

bool Image::Valid() const {
    if (Empty() || (channels != 1 && channels != 3 && channels != 4) || stride < width * channels) return false;
    // The last row needs no padding: 4 x 3 BGR with stride 16 takes 16 * 2 + 12 = 44 bytes, not
    // 48.
    return bytes->size() >= static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * channels;
}

Image Image::Clone() const {
    Image copy = *this;
    // The struct copy still shares the pixels until this replaces its buffer; row padding is kept.
    if (bytes) copy.bytes = std::make_shared<std::vector<std::uint8_t>>(*bytes);
    return copy;
}

}  // namespace globe::ar
