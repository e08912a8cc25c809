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

}  // namespace globe
