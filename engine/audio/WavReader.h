#pragma once
// A small RIFF WAVE reader: PCM of 8, 16 or 24 bits (8 and 16 become 16-bit samples, 24 becomes float)
// and 32-bit IEEE float, plain or in the extensible header. Unknown chunks are skipped.
#include "engine/audio/PcmData.h"

#include <cstdint>
#include <span>
#include <string>

namespace globe {

// True when the bytes start like a RIFF WAVE file.
bool LooksLikeWav(std::span<const std::uint8_t> bytes);
// False, with the reason in `error`, for a missing or malformed format chunk, an unsupported encoding,
// or no data chunk. A data chunk longer than the file (streamed recordings) is read up to the end.
bool ReadWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error);

}  // namespace globe
