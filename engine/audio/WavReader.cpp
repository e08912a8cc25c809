/*
 * Decodes a RIFF WAVE file held in memory into interleaved samples, in one forward walk over its
 * chunks. ReadWav passes the format chunk to ReadFormat, which validates it into a Format, and on
 * the first data chunk lets Convert write the samples and stops there. Convert checks nothing
 * itself and relies on a Format that ReadFormat accepted, so sound data ahead of the format chunk
 * is refused. The output is written only once a data chunk is reached, so a failed read leaves it
 * as it was.
 */
#include "engine/audio/WavReader.h"

#include <bit>
#include <cstring>

namespace globe {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so the pointer needs no alignment, but four bytes must be readable. Each
// byte is widened before the shift, since a promoted int could overflow at 24 bits.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// After a successful ReadFormat the tag is the real encoding, plain PCM or float, and no longer
// the extensible marker.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ReadFormat(std::span<const std::uint8_t> chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    f.tag = U16(&chunk[0]);
    f.channels = U16(&chunk[2]);
    // Dropping the top bit keeps the rate from turning negative as an int; 0x80000000 becomes 0
    // and is refused below.
    f.frequency = static_cast<int>(U32(&chunk[4]) & 0x7FFFFFFF);
    f.blockAlign = U16(&chunk[12]);
    f.bits = U16(&chunk[14]);
    // The extensible header names the real encoding in the first two bytes of its sub-format GUID.
    if (f.tag == kFormatExtensible) {
        if (chunk.size() < 26) {
            error = "extensible format chunk too short";
            return false;
        }
        f.tag = U16(&chunk[24]);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "unsupported encoding " + std::to_string(f.tag);
        return false;
    }
    const bool bitsOk = f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
        return false;
    }
    if (f.channels < 1 || f.frequency < 1) {
        error = "no channels or no sample rate";
        return false;
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4. With at least one channel of at least 8 bits, an
    // accepted block size is never zero, and Convert divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block size does not match channels and sample size";
        return false;
    }
    return true;
}

void Convert(const Format& f, std::span<const std::uint8_t> data, PcmData& out) {
    // Counts whole blocks only: 10 bytes of 16-bit stereo make 10 / 4 = 2 blocks, so 4 samples,
    // and the last 2 bytes are dropped.
    const size_t samples = data.size() / static_cast<size_t>(f.blockAlign) * static_cast<size_t>(f.channels);
    const std::uint8_t* p = data.data();
    out.channels = f.channels;
    out.frequency = f.frequency;
    out.isFloat = f.bits >= 24;
    if (f.bits == 8) {
        out.int16.resize(samples);
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        for (size_t i = 0; i < samples; ++i) out.int16[i] = static_cast<std::int16_t>((p[i] - 128) << 8);
    } else if (f.bits == 16) {
        out.int16.resize(samples);
        for (size_t i = 0; i < samples; ++i) out.int16[i] = static_cast<std::int16_t>(U16(p + 2 * i));
    } else if (f.bits == 24) {
        out.float32.resize(samples);
        for (size_t i = 0; i < samples; ++i) {
            const std::uint8_t* s = p + 3 * i;
            // Shift into the top of a 32-bit word so the sign comes along.
            std::int32_t v = static_cast<std::int32_t>(std::uint32_t(s[0]) << 8 | std::uint32_t(s[1]) << 16 |
                                                       std::uint32_t(s[2]) << 24);
            // Dividing by 2^31 maps the word to -1 up to just under 1: bytes 00 00 80 give exactly
            // -1.
            out.float32[i] = static_cast<float>(v) / 2147483648.0f;
        }
    } else {
        static_assert(std::endian::native == std::endian::little, "WAV floats are little-endian");
        out.float32.resize(samples);
        std::memcpy(out.float32.data(), p, samples * sizeof(float));
    }
}

}  // namespace

bool LooksLikeWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool ReadWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    if (!LooksLikeWav(bytes)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + at;
        const size_t declared = U32(header + 4);
        const size_t available = bytes.size() - at - 8;
        const auto body = bytes.subspan(at + 8, std::min(declared, available));
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ReadFormat(body, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                error = "sound data before the format chunk";
                return false;
            }
            Convert(format, body, out);
            return true;
        }
        // A chunk that reaches the end has nothing after it. Stopping here also keeps the step
        // below from moving past the end; a 5-byte chunk advances by 8 + 5 + 1 = 14.
        if (declared >= available) break;
        at += 8 + declared + (declared & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return false;
}

}  // namespace globe
