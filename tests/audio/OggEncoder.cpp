/*
 * Synthesises a sine wave, runs it through the libvorbis encoder and gathers the finished Ogg
 * pages in a string. Header packets go out first, then each chunk of samples passes through
 * analysis, the bitrate manager and the Ogg stream. The codec objects build on one another, info,
 * then dsp, then block, so they are set up in that order and cleared in reverse.
 */
#include "tests/audio/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

namespace globe::test {

std::string EncodeOggTone(int channels, int rate, long frames, float hz, bool damageSound) {
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    auto writePage = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing closes the page even if it is not full, so the first sound packet starts on a fresh
    // page, as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    const long chunk = 1024;
    // The inclusive bound gives one more pass after the last sample: for 2500 frames, n is 1024,
    // 1024, 452 and then 0.
    for (long done = 0; done <= frames;) {
        const long n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                const float v =
                    0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(done + i) / rate);
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the sound
        // The end pass adds 1 to step past `frames`; adding 0 would loop forever.
        done += n > 0 ? n : 1;
        // The encoder holds samples until a block is full, so one chunk may yield no block or
        // several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                // A packet whose first bit is set is a header packet, which a decoder skips in the sound.
                if (damageSound && packet.bytes > 0) packet.packet[0] |= 1;
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace globe::test
