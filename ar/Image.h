#pragma once
// A camera picture as plain bytes: 8-bit grey (1 channel), BGR (3) or BGRA (4), rows `stride` bytes
// apart. Copies share the buffer; Clone() makes an independent one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace globe::ar {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    int stride = 0;  // bytes from one row to the next, at least width * channels
    std::shared_ptr<std::vector<std::uint8_t>> bytes;

    // A zero-filled picture. Non-positive sizes or a channel count other than 1, 3 or 4 give an empty one.
    static Image Create(int width, int height, int channels);

    bool Empty() const { return width <= 0 || height <= 0 || !bytes || bytes->empty(); }
    // False for an empty picture, a channel count other than 1, 3, 4, or a buffer too small for its size.
    bool Valid() const;
    std::uint8_t* Row(int y) { return bytes->data() + static_cast<std::size_t>(y) * stride; }
    const std::uint8_t* Row(int y) const { return bytes->data() + static_cast<std::size_t>(y) * stride; }
    Image Clone() const;
};

}  // namespace globe::ar
