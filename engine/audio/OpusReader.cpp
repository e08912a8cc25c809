#include "engine/audio/OpusReader.h"

#include <opusfile.h>

#include <algorithm>
#include <cstring>

namespace globe {
namespace {

constexpr int kOpusRate = 48000;

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

int ReadCallback(void* source, unsigned char* into, int wanted) {
    auto* s = static_cast<MemoryStream*>(source);
    const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), s->bytes.size() - s->at);
    std::memcpy(into, s->bytes.data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
}

// Closes the decoder on every way out.
struct OpusFile {
    OggOpusFile* file = nullptr;
    ~OpusFile() {
        if (file) op_free(file);
    }
};

}  // namespace

bool LooksLikeOpus(std::span<const std::uint8_t> bytes) {
    // An Ogg page: 27 bytes of header, then its segment table, then the first packet.
    if (!LooksLikeOgg(bytes) || bytes.size() < 27) return false;
    const size_t packet = 27 + size_t{bytes[26]};
    return bytes.size() >= packet + 8 && std::memcmp(bytes.data() + packet, "OpusHead", 8) == 0;
}

bool ReadOpusShape(std::span<const std::uint8_t> bytes, OggShape& out) {
    if (!LooksLikeOpus(bytes)) return false;
    OpusFile of;
    of.file = op_open_memory(bytes.data(), bytes.size(), nullptr);
    if (!of.file || op_seekable(of.file) == 0 || op_link_count(of.file) != 1) return false;
    const int channels = op_channel_count(of.file, -1);
    const ogg_int64_t frames = op_pcm_total(of.file, -1);
    if (channels < 1 || frames <= 0) return false;
    out.channels = channels;
    out.frequency = kOpusRate;
    out.frames = static_cast<long>(frames);
    return true;
}

bool ReadOpus(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    MemoryStream stream{bytes};
    // Read forward only, as for Vorbis: a file cut short still plays from its start.
    const OpusFileCallbacks forwardOnly{ReadCallback, nullptr, nullptr, nullptr};
    int rc = 0;
    OpusFile of;
    of.file = op_open_callbacks(&stream, &forwardOnly, nullptr, 0, &rc);
    if (!of.file) {
        error = rc == OP_ENOTFORMAT ? "not an Ogg Opus stream" : "damaged Ogg Opus headers";
        return false;
    }
    out.isFloat = false;
    out.channels = op_channel_count(of.file, -1);
    out.frequency = kOpusRate;
    if (out.channels < 1) {
        error = "no channels";
        return false;
    }
    // Speech at 12-16 kbit/s packs about 50 samples into a byte; this saves most of the regrowth.
    out.int16.reserve(std::min<size_t>(bytes.size() * 48, size_t{1} << 26));

    // 120 ms, the longest Opus packet, of up to eight channels.
    std::int16_t buffer[5760 * 8];
    for (;;) {
        int link = 0;
        const int got = op_read(of.file, buffer, static_cast<int>(std::size(buffer)), &link);
        if (got == OP_HOLE) continue;
        if (got <= 0) break;
        if (op_channel_count(of.file, link) != out.channels) break;
        const size_t samples = static_cast<size_t>(got) * static_cast<size_t>(out.channels);
        out.int16.insert(out.int16.end(), buffer, buffer + samples);
    }
    if (out.int16.empty()) {
        error = "no sound in the stream";
        return false;
    }
    return true;
}

}  // namespace globe
