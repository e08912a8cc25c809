/*
 * Synthesises a sine wave, encodes it with libopus in packets of 960 samples and wraps them in an
 * Ogg stream gathered in a string. Two hand-built header packets go out before the sound. The
 * encoder's look-ahead ties the steps together: it is stored in the first header, lengthens the
 * input and counts towards the final granule position, so it must be read before any of them.
 */
#include "tests/audio/OpusEncoder.h"

#include <ogg/ogg.h>
#include <opus.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace globe::test {
namespace {

// Appends the low `bytes` bytes of `v`, least significant first: 48000 (0xBB80) in 4 bytes becomes
// 80 BB 00 00. `bytes` must not exceed 4, as shifting a 32-bit value by 32 or more is undefined.
void PutLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

std::string EncodeOpusTone(int channels, long frames, float hz, int bitrate) {
    constexpr int kRate = 48000;
    constexpr int kPacket = 960;
    int rc = 0;
    OpusEncoder* encoder = opus_encoder_create(kRate, channels, OPUS_APPLICATION_AUDIO, &rc);
    if (rc != OPUS_OK) std::abort();
    opus_encoder_ctl(encoder, OPUS_SET_BITRATE(bitrate));
    opus_int32 preSkip = 0;
    opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&preSkip));

    std::string out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    auto writePage = [&out](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
    };
    // Packet number 0 also carries the beginning-of-stream flag. The granule position stays 0 from
    // the zero initialisation, as header pages need.
    auto header = [&](std::vector<unsigned char> bytes, long packetNo) {
        ogg_packet packet{};
        packet.packet = bytes.data();
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = packetNo == 0;
        packet.packetno = packetNo;
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_flush(&stream, &page) != 0) writePage(page);  // each header on a page of its own
    };
    std::vector<unsigned char> head{'O', 'p', 'u', 's', 'H',
                                    'e', 'a', 'd', 1,   static_cast<unsigned char>(channels)};
    PutLe(head, static_cast<std::uint32_t>(preSkip), 2);
    PutLe(head, kRate, 4);
    PutLe(head, 0, 2);  // output gain
    head.push_back(0);  // mapping family 0: mono or stereo
    header(head, 0);
    std::vector<unsigned char> tags{'O', 'p', 'u', 's', 'T', 'a', 'g', 's'};
    // The length of the vendor string, its four letters, then a count of zero user comments.
    PutLe(tags, 4, 4);
    tags.insert(tags.end(), {'t', 'e', 's', 't'});
    PutLe(tags, 0, 4);
    header(tags, 1);

    // The encoder's look-ahead is decoded and dropped (the pre-skip), so it is fed that much more sound.
    const long fed = frames + preSkip;
    std::vector<opus_int16> pcm(static_cast<size_t>(kPacket * channels));
    std::vector<unsigned char> packetBytes(4000);
    long packetNo = 2;
    // Steps in whole packets and fills the last with silence: if `fed` is 1000, the second packet
    // holds 40 samples of tone and 920 zeros.
    for (long done = 0; done < fed; done += kPacket) {
        for (long i = 0; i < kPacket; ++i) {
            const long t = done + i;
            const float v =
                t < fed ? 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(t) / kRate) : 0.0f;
            for (int c = 0; c < channels; ++c)
                pcm[static_cast<size_t>(i * channels + c)] = static_cast<opus_int16>(v * 32767);
        }
        const opus_int32 n = opus_encode(encoder, pcm.data(), kPacket, packetBytes.data(),
                                         static_cast<opus_int32>(packetBytes.size()));
        if (n < 0) std::abort();
        const bool last = done + kPacket >= fed;
        ogg_packet packet{};
        packet.packet = packetBytes.data();
        packet.bytes = n;
        packet.e_o_s = last;
        // Positions count samples per channel, pre-skip included. With a pre-skip of 312 and 500
        // frames, the only packet ends at 812, not 960, so a decoder drops 148 samples at the end
        // and 312 at the start, leaving 500.
        packet.granulepos = last ? preSkip + frames : done + kPacket;
        packet.packetno = packetNo++;
        // The stream copies the packet's bytes, so `packetBytes` can be reused on the next pass.
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage(page);
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);
    ogg_stream_clear(&stream);
    opus_encoder_destroy(encoder);
    return out;
}

}  // namespace globe::test
