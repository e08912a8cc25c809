// Narration and sounds: WAV and Ogg Vorbis, told apart by their content.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    (void)globe::AudioClip::FromBytes(std::span<const std::uint8_t>(data, size), "fuzz");
    return 0;
}
