#pragma once
// Ogg Opus decoding through libopusfile, to interleaved 16-bit samples at 48 kHz (the rate every Opus
// stream decodes at). Ogg Vorbis stays with OggReader: a pack may hold both.
#include "engine/audio/OggReader.h"
#include "engine/audio/PcmData.h"

#include <cstdint>
#include <span>
#include <string>

namespace globe {

// True when the bytes start with an Ogg page whose first packet is an Opus identification header.
bool LooksLikeOpus(std::span<const std::uint8_t> bytes);
// False, with the reason in `error`, when the stream is not Opus or is damaged before any sound. As with
// Vorbis, a hole is skipped, later damage ends the sound there, and a chained stream is cut where its
// channel count changes.
bool ReadOpus(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error);
// The channels and length of a one-part Opus stream from its headers and its last page, without decoding.
bool ReadOpusShape(std::span<const std::uint8_t> bytes, OggShape& out);

}  // namespace globe
