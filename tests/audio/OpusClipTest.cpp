#include "tests/audio/OggEncoder.h"
#include "tests/audio/OpusEncoder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpusReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace globe::test {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The narration is Ogg Opus beside Ogg Vorbis music under the same ".ogg" name: each is told by its
// first packet and decoded by its own reader.
TEST(OpusClipTest, EachOggCodecIsToldByItsFirstPacket) {
    EXPECT_TRUE(LooksLikeOpus(Bytes(EncodeOpusTone(1, 4800, 440))));
    EXPECT_FALSE(LooksLikeOpus(Bytes(EncodeOggTone(1, 8000, 4000, 440))));
    EXPECT_FALSE(LooksLikeOpus(Bytes(std::string("OggS"))));

    auto vorbis = AudioClip::FromBytes(EncodeOggTone(1, 22050, 22050, 440), "vorbis");
    ASSERT_NE(vorbis, nullptr);
    EXPECT_EQ(vorbis->Frequency(), 22050);
    auto opus = AudioClip::FromBytes(EncodeOpusTone(1, 48000, 440), "opus");
    ASSERT_NE(opus, nullptr);
    EXPECT_EQ(opus->Frequency(), 48000);
}

// The length comes from the headers and the last page, trimmed of the encoder's look-ahead and of the
// last packet's padding; the samples decode on the first read, to what a whole decoding gives.
TEST(OpusClipTest, OpusClipKnowsItsExactLengthAndDecodesOnFirstRead) {
    struct Case {
        int channels;
        long frames;
    } cases[] = {{1, 48000}, {2, 3 * 48000 + 77}, {1, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frames << " frames");
        const std::string opus = EncodeOpusTone(c.channels, c.frames, 440);
        PcmData whole;
        std::string error;
        ASSERT_TRUE(ReadOpus(Bytes(opus), whole, error)) << error;

        auto clip = AudioClip::FromBytes(opus, "tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->Decoded());
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), 48000);
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / 48000);
        const auto samples = clip->Int16Samples();
        EXPECT_TRUE(clip->Decoded());
        ASSERT_EQ(samples.size(), static_cast<size_t>(c.frames * c.channels));
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), whole.int16.begin(),
                               whole.int16.begin() + static_cast<long>(samples.size())));
    }
}

TEST(OpusClipTest, OpusToneKeepsItsLevel) {
    // Half-scale 440 Hz: its RMS is 0.5 / sqrt(2), and the channels of a centred tone agree.
    auto clip = AudioClip::FromBytes(EncodeOpusTone(2, 48000, 440), "tone");
    ASSERT_NE(clip, nullptr);
    double sum = 0;
    double channelDifference = 0;
    auto s = clip->Int16Samples();
    const size_t settled = 2 * 4800;  // past the codec's start-up
    for (size_t i = settled; i + 1 < s.size(); i += 2) {
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        channelDifference = std::max(channelDifference, std::abs(s[i] - s[i + 1]) / 32768.0);
    }
    EXPECT_NEAR(std::sqrt(sum / ((s.size() - settled) / 2)), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_LT(channelDifference, 0.05);
}

TEST(OpusClipTest, TruncatedOpusKeepsTheSoundBeforeTheCut) {
    const std::string opus = EncodeOpusTone(1, 8 * 48000, 440);
    auto clip = AudioClip::FromBytes(std::string_view(opus).substr(0, opus.size() * 6 / 10), "cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 2.0f);
    EXPECT_LT(clip->Length(), 7.0f);
}

TEST(OpusClipTest, RejectsBrokenOpusWithOneLogLine) {
    const std::string opus = EncodeOpusTone(1, 48000, 440);
    const size_t firstPage = 27 + 1 + 19;  // header, one segment, OpusHead
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Opus head alone", opus.substr(0, firstPage)},
        {"Opus cut inside its tags", opus.substr(0, firstPage + 20)},
        {"Opus head before garbage", opus.substr(0, firstPage) + std::string(300, '\x5A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearRecent();
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, c.name), nullptr);
        auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace globe::test
