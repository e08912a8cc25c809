#pragma once
// Encodes a sine tone to Ogg Opus in memory with libopus and libogg, for decoding tests.
#include <string>

namespace globe::test {

// `frames` sample frames at 48 kHz of a `hz` tone at half scale on every channel, in 20 ms packets at
// `bitrate` bit/s; the last page's position trims the padding of the last packet, as opusenc does.
std::string EncodeOpusTone(int channels, long frames, float hz, int bitrate = 32000);

}  // namespace globe::test
