#pragma once
// Encodes a sine tone to Ogg Vorbis in memory with libvorbisenc, for decoding tests.
#include <string>

namespace globe::test {

// `frames` sample frames of a `hz` tone at half scale on every channel.
std::string EncodeOggTone(int channels, int rate, long frames, float hz);

}  // namespace globe::test
