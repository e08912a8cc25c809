#pragma once
// Encodes a sine tone to Ogg Vorbis in memory with libvorbisenc, for decoding tests.
#include <string>

namespace globe::test {

// `frames` sample frames of a `hz` tone at half scale on every channel. With `damageSound` every sound
// packet is marked as not audio while the headers and page positions stay intact: a damaged file that
// opens and tells its length, yet decodes to nothing.
std::string EncodeOggTone(int channels, int rate, long frames, float hz, bool damageSound = false);

}  // namespace globe::test
