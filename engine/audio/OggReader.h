#pragma once
// Ogg Vorbis decoding through libvorbisfile, to interleaved 16-bit samples.
#include "engine/audio/PcmData.h"

#include <cstdint>
#include <span>
#include <string>

namespace globe {

// True when the bytes start with an Ogg page.
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
// False, with the reason in `error`, when the stream is not Vorbis or is damaged before any sound.
// Damage later in the stream ends the sound there (a hole is skipped, as players do). A chained stream
// whose later parts change channels or rate is cut where the change happens.
bool ReadOgg(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error);

struct OggShape {
    int channels = 0;
    int frequency = 0;
    long frames = 0;
};
// The channels, rate and length of a one-part Vorbis stream from its headers and its last page, without
// decoding any sound. False for anything else (chained, damaged, no length): those are decoded whole.
bool ReadOggShape(std::span<const std::uint8_t> bytes, OggShape& out);

}  // namespace globe
