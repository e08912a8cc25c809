#pragma once
// Decoded sound as the file readers hand it to AudioClip.
#include <cstdint>
#include <string>
#include <vector>

namespace globe {

struct PcmData {
    bool isFloat = false;
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> int16;  // interleaved, when !isFloat
    std::vector<float> float32;       // interleaved, when isFloat
};

}  // namespace globe
