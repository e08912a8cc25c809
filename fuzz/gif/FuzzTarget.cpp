// Animated pictures of the textbook pages.
#include "engine/render/GifImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    (void)globe::GifImage::Decode({data, size});
    return 0;
}
