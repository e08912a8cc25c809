/*
 * Feeds an in-memory file to libvorbisfile through stdio-like callbacks over MemoryStream.
 * ReadOggShape opens it seekable to learn the length without decoding; ReadOgg opens it forward
 * only and appends decoded blocks to the output until the end, an error or a change of format.
 * Both keep the decoder in a VorbisFile, whose open flag is set only after a successful open, so
 * ov_clear runs just for those.
 */
#include "engine/audio/OggReader.h"

#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>
#include <cstring>

namespace globe {
namespace {

// ov_read is asked for the machine's own byte order, so its bytes can be copied straight into
// int16 samples.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at) : size;
    const ogg_int64_t to = base + offset;
    // Landing exactly on size is allowed, as a seek to the end needs it. The position stays within
    // 0..size, which the subtraction in ReadCallback relies on.
    if (to < 0 || to > size) return -1;
    s->at = static_cast<size_t>(to);
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

size_t ReadCallback(void* into, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Whole items only: with 10 bytes left and size 4, 2 items are copied and 2 bytes stay unread.
    const size_t items = std::min(count, (s->bytes.size() - s->at) / size);
    std::memcpy(into, s->bytes.data() + s->at, items * size);
    s->at += items * size;
    return items;
}

// Closes the decoder on every way out of ReadOgg.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

bool LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool ReadOggShape(std::span<const std::uint8_t> bytes, OggShape& out) {
    MemoryStream stream{bytes};
    VorbisFile vf;
    // No close callback, because the stream is a local object over the caller's bytes.
    const ov_callbacks seekable{ReadCallback, SeekCallback, nullptr, TellCallback};
    if (ov_open_callbacks(&stream, &vf.file, nullptr, 0, seekable) != 0) return false;
    vf.open = true;
    const vorbis_info* info = ov_info(&vf.file, -1);
    if (ov_seekable(&vf.file) == 0 || ov_streams(&vf.file) != 1 || !info || info->channels < 1 || info->rate < 1)
        return false;
    const ogg_int64_t frames = ov_pcm_total(&vf.file, -1);
    if (frames <= 0) return false;
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.frames = static_cast<long>(frames);
    return true;
}

bool ReadOgg(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error) {
    MemoryStream stream{bytes};
    VorbisFile vf;
    // Read forward only: opening for seeking wants the last page, and a file cut short can still play
    // from its start.
    const ov_callbacks forwardOnly{ReadCallback, nullptr, nullptr, nullptr};
    const int rc = ov_open_callbacks(&stream, &vf.file, nullptr, 0, forwardOnly);
    if (rc != 0) {  // a failed open has already released what it took
        error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "damaged Ogg Vorbis headers";
        return false;
    }
    vf.open = true;
    const vorbis_info* info = ov_info(&vf.file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no channels or no sample rate";
        return false;
    }
    out.isFloat = false;
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    // Vorbis rarely packs more than 16 samples into a byte; this saves most of the regrowth.
    out.int16.reserve(std::min<size_t>(bytes.size() * 16, size_t{1} << 26));

    char buffer[16384];
    int section = 0;
    int firstSection = -1;
    for (;;) {
        long got = ov_read(&vf.file, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
        if (got == OV_HOLE) continue;
        // 0 is the end and the other negatives are errors; both keep the samples decoded so far.
        if (got <= 0) break;
        if (section != firstSection) {
            const vorbis_info* now = ov_info(&vf.file, section);
            // Checked before the block is appended, so samples of another layout don't get mixed
            // in: stereo at 44100 followed by a mono section ends with just the stereo part.
            if (firstSection >= 0 && (!now || now->channels != out.channels || now->rate != out.frequency))
                break;
            firstSection = section;
        }
        // The count is in bytes over all channels: 4096 bytes are 2048 samples, or 1024 stereo
        // frames.
        const size_t samples = static_cast<size_t>(got) / 2;
        const size_t old = out.int16.size();
        out.int16.resize(old + samples);
        std::memcpy(out.int16.data() + old, buffer, samples * 2);
    }
    if (out.int16.empty()) {
        error = "no sound in the stream";
        return false;
    }
    return true;
}

}  // namespace globe
