// PNG and JPEG pictures of the pack, photos and camera frames.
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    globe::Texture texture;
    if (texture.LoadImage(std::span<const std::uint8_t>(data, size))) (void)texture.GetPixel(0, 0);
    return 0;
}
