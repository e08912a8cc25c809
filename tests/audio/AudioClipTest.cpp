/*
 * Decodes WAV and Ogg Vorbis sounds built in memory and checks the AudioClip that results: sample
 * format, channels, rate, length and sample values. The first tests hand bytes or samples straight
 * to AudioClip, where bad input gives a null clip. The fixture tests write the same kinds of bytes
 * into a temporary content folder and load them through Resources, which adds caching and decoding
 * on a worker. There an Ogg clip starts as Loading and settles when the app steps a frame.
 */
#include "tests/audio/OggEncoder.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace globe::test {
namespace {

// One WAV file and what its clip should hold. A frame is one sample for each channel, so a stereo
// clip of 2 frames has 4 samples.
struct WavCase {
    const char* name;
    std::string bytes;
    AudioClip::Format format;
    int channels;
    int rate;
    long frames;
    float first;  // the first sample, scaled to -1..1
    float last;
};

// The index counts interleaved samples, not frames. Dividing by 32768 maps -32768 to exactly -1,
// while 32767 stays just under 1.
float Sample(const AudioClip& clip, size_t i) {
    return clip.SampleFormat() == AudioClip::Format::Int16 ? clip.Int16Samples()[i] / 32768.0f
                                                           : clip.FloatSamples()[i];
}

TEST(AudioClipTest, DecodesEveryWavSampleFormat) {
    std::vector<WavCase> cases;
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes (255 -
    // 128) / 128 = 127/128.
    cases.push_back({"8-bit mono",
                     WavBuilder().Format(1, 1, 8000, 8).Data(std::vector<std::uint8_t>{0, 128, 255}).Bytes(),
                     AudioClip::Format::Int16, 1, 8000, 3, -1.0f, 127 / 128.0f});
    // Four interleaved samples make two stereo frames; the last value expected is the second
    // channel of the second frame.
    cases.push_back({"16-bit stereo",
                     WavBuilder()
                         .Format(1, 2, 44100, 16)
                         .Data(std::vector<std::int16_t>{-32768, 16384, 0, 32767})
                         .Bytes(),
                     AudioClip::Format::Int16, 2, 44100, 2, -1.0f, 32767 / 32768.0f});
    // 24-bit -0.5 is 0xC00000 and +0.25 is 0x200000, little-endian.
    cases.push_back(
        {"24-bit mono",
         WavBuilder().Format(1, 1, 48000, 24).Data(std::vector<std::uint8_t>{0, 0, 0xC0, 0, 0, 0x20}).Bytes(),
         AudioClip::Format::Float32, 1, 48000, 2, -0.5f, 0.25f});
    cases.push_back({"float32",
                     WavBuilder().Format(3, 1, 22050, 32).Data(std::vector<float>{0.75f, -0.125f}).Bytes(),
                     AudioClip::Format::Float32, 1, 22050, 2, 0.75f, -0.125f});
    // 0xFFFE is the extensible format tag, which leaves the real encoding to a sub-format; here
    // the clip must come out as ordinary 16-bit PCM.
    cases.push_back(
        {"extensible 16-bit",
         WavBuilder().Format(0xFFFE, 1, 16000, 16, 1).Data(std::vector<std::int16_t>{100, -100}).Bytes(),
         AudioClip::Format::Int16, 1, 16000, 2, 100 / 32768.0f, -100 / 32768.0f});
    // RIFF chunks are aligned to even offsets, and the pad byte after a three-byte body is not
    // counted in its size. A reader that forgets it looks for the data chunk one byte too early.
    cases.push_back({"odd-sized chunk before the data",
                     WavBuilder()
                         .Format(1, 1, 8000, 16)
                         .Chunk("LIST", "abc")
                         .Data(std::vector<std::int16_t>{7, 8})
                         .Bytes(),
                     AudioClip::Format::Int16, 1, 8000, 2, 7 / 32768.0f, 8 / 32768.0f});
    // Recorders that stream write a placeholder size; the data runs to the end of the file.
    cases.push_back({"data size larger than the file",
                     WavBuilder()
                         .Format(1, 1, 8000, 16)
                         .Chunk("data", std::string("\x01\x00\x02\x00\x03", 5), 0x7FFFFFF0)
                         .Bytes(),
                     AudioClip::Format::Int16, 1, 8000, 2, 1 / 32768.0f, 2 / 32768.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromBytes(c.bytes, c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleFormat(), c.format);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        // The case with the oversized data chunk has five bytes left in the file: two whole 16-bit
        // samples and an odd byte that must not count as a frame.
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_NEAR(Sample(*clip, 0), c.first, 1e-6);
        // The last sample sits at frames * channels - 1, for example 2 * 2 - 1 = 3 for the stereo
        // case.
        EXPECT_NEAR(Sample(*clip, static_cast<size_t>(c.frames * c.channels - 1)), c.last, 1e-6);
    }
}

// 12000 frames at 8000 a second last 1.5 seconds. The name given with the bytes becomes the clip's
// path.
TEST(AudioClipTest, LengthIsFramesOverRate) {
    auto clip = AudioClip::FromBytes(RampWav(12000, 8000), "ramp");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
    EXPECT_EQ(clip->Path(), "ramp");
}

// A failed decode returns null and logs exactly one line that contains the clip's name, so a bad
// sound can be found from the log. The cases go from no bytes at all, through broken chunk order
// and unsupported encodings, to damaged Ogg data.
TEST(AudioClipTest, RejectsUndecodableBytesWithOneLogLine) {
    const std::string riff = WavBuilder().Bytes();
    const std::string ogg = EncodeOggTone(1, 8000, 4000, 440);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a sound at all"},
        {"RIFF without chunks", riff},
        {"truncated RIFF header", riff.substr(0, 10)},
        {"data before format",
         WavBuilder().Data(std::vector<std::int16_t>{1}).Format(1, 1, 8000, 16).Bytes()},
        {"no data chunk", WavBuilder().Format(1, 1, 8000, 16).Bytes()},
        {"12-bit PCM", WavBuilder().Format(1, 1, 8000, 12).Data(std::vector<std::int16_t>{1}).Bytes()},
        {"64-bit float", WavBuilder().Format(3, 1, 8000, 64).Data(std::vector<double>{1}).Bytes()},
        {"A-law", WavBuilder().Format(6, 1, 8000, 8).Data(std::vector<std::uint8_t>{1}).Bytes()},
        {"no channels", WavBuilder().Format(1, 0, 8000, 16).Data(std::vector<std::int16_t>{1}).Bytes()},
        {"no rate", WavBuilder().Format(1, 1, 0, 16).Data(std::vector<std::int16_t>{1}).Bytes()},
        {"Ogg page of garbage", "OggS" + std::string(200, '\x5A')},
        {"Ogg cut inside its headers", ogg.substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the recent lines first makes the count below belong to this case alone.
        Log::ClearRecent();
        EXPECT_EQ(AudioClip::FromBytes(c.bytes, c.name), nullptr);
        auto lines = Log::Recent();
        // This must stop the test when it fails, because the next check reads the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
    }
}

// Vorbis codes sound in blocks, and the end position in the last Ogg page says where the real
// sound stops. The frame counts must therefore come back exactly, even for a clip of only 100
// frames; 33075 frames at 22050 a second give 1.5 seconds.
TEST(AudioClipTest, DecodesOggVorbisToItsExactLength) {
    struct Case {
        int channels;
        int rate;
        long frames;
    } cases[] = {{1, 8000, 4000}, {2, 22050, 33075}, {2, 44100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        auto clip = AudioClip::FromBytes(EncodeOggTone(c.channels, c.rate, c.frames, 440), "tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleFormat(), AudioClip::Format::Int16);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / c.rate);
    }
}

TEST(AudioClipTest, OggToneSurvivesEncodingAsATone) {
    // Half-scale 440 Hz: its RMS is 0.5 / sqrt(2), and the channels of a centred tone agree.
    auto clip = AudioClip::FromBytes(EncodeOggTone(2, 22050, 22050, 440), "tone");
    ASSERT_NE(clip, nullptr);
    double sum = 0;
    double channelDifference = 0;
    auto s = clip->Int16Samples();
    // Samples alternate between the two channels, so each step of two handles one frame: the sum
    // takes the first channel, and the difference compares it with the second.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        channelDifference = std::max(channelDifference, std::abs(s[i] - s[i + 1]) / 32768.0);
    }
    // The sum holds one square per frame, hence the division by half the sample count. The
    // expected value is about 0.354, with a margin because Vorbis is lossy.
    EXPECT_NEAR(std::sqrt(sum / (s.size() / 2)), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_LT(channelDifference, 0.05);
}

TEST(AudioClipTest, TruncatedOggKeepsTheSoundBeforeTheCut) {
    // Long enough for several pages, so the cut leaves whole pages of sound before it.
    const std::string ogg = EncodeOggTone(1, 44100, 8 * 44100, 440);
    // Keeping 60% of the bytes of an 8 second tone leaves roughly 4.8 seconds. The bounds are wide
    // because bytes do not map evenly to time and a page that is cut cannot be used whole.
    auto clip = AudioClip::FromBytes(std::string_view(ogg).substr(0, ogg.size() * 6 / 10), "cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 2.0f);
    EXPECT_LT(clip->Length(), 7.0f);
}

// An Ogg clip knows its length from its headers and decodes on the first read of its samples, to the
// very samples a whole decoding gives.
TEST(AudioClipTest, OggClipDecodesOnFirstReadOfItsSamples) {
    for (const int channels : {1, 2}) {
        // The extra 77 frames keep the length from being a round number of seconds, so an
        // estimated length would not pass.
        const std::string ogg = EncodeOggTone(channels, 22050, 3 * 22050 + 77, 440);
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size());
        PcmData whole;
        std::string error;
        // Decoding everything at once gives the reference that the clip's deferred decoding is
        // compared with.
        ASSERT_TRUE(ReadOgg(bytes, whole, error)) << error;

        auto clip = AudioClip::FromBytes(ogg, "tone");
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->Decoded());
        EXPECT_EQ(clip->Channels(), channels);
        EXPECT_EQ(clip->Samples(), static_cast<long>(whole.int16.size()) / channels);
        EXPECT_EQ(clip->Samples(), 3 * 22050 + 77);
        // Asked a second time, because reading the channels and the frame count must not have set
        // off the decoding.
        EXPECT_FALSE(clip->Decoded());
        const auto samples = clip->Int16Samples();
        EXPECT_TRUE(clip->Decoded());
        // Passing both ends of both ranges makes a difference in length fail too, not only a
        // difference in values.
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), whole.int16.begin(), whole.int16.end()));
    }
}

// Five samples in two channels make two whole frames, and the fifth sample is dropped. Zero
// channels or a zero rate gives no clip, as neither frames nor a length could be worked out from
// them.
TEST(AudioClipTest, SamplesFromMemoryDropAPartialFrame) {
    auto clip = AudioClip::FromSamples(std::vector<std::int16_t>{1, 2, 3, 4, 5}, 2, 1000, "made");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_EQ(clip->Int16Samples().size(), 4u);
    EXPECT_EQ(AudioClip::FromSamples(std::vector<float>{1}, 0, 1000, "bad"), nullptr);
    EXPECT_EQ(AudioClip::FromSamples(std::vector<float>{1}, 1, 0, "bad"), nullptr);
}

// Puts a good WAV, a good Ogg and a broken WAV into a temporary content folder before it creates
// the app that reads from it.
class AudioResourcesTest : public ::testing::Test {
protected:
    AudioResourcesTest() {
        content.Write("resources/AudioClips/Beep.wav", RampWav(800, 8000));
        content.Write("resources/AudioClips/Tone.ogg", EncodeOggTone(1, 8000, 8000, 300));
        content.Write("resources/AudioClips/Broken.wav", "RIFF....WAVEjunk");
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        RegisterAudioKinds();
    }
    // Declared before the app so that it is destroyed after it: the folder outlives the app that
    // uses it.
    TempDir content{"globe-audio"};
    std::unique_ptr<TestApp> app;
};

TEST_F(AudioResourcesTest, LoadsClipsByPathOnceAndCachesThem) {
    auto beep = Resources::Load<AudioClip>("AudioClips/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Path(), "AudioClips/Beep");
    EXPECT_FLOAT_EQ(beep->Length(), 0.1f);
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Beep"), beep);

    auto tone = Resources::Load<AudioClip>("AudioClips/Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_FLOAT_EQ(tone->Length(), 1.0f);

    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Missing"), nullptr);
    // A file that exists but cannot be decoded gives null just like a missing one; the log line is
    // what tells them apart.
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Broken"), nullptr);
    EXPECT_TRUE(app->LogContains("AudioClips/Broken"));
}

// A packaged Ogg clip decodes on a worker: it is Loading when loaded and Ready from the next frame on;
// a damaged one that opens yet holds no sound is Failed, and the log names it. Other kinds are Ready at once.
TEST_F(AudioResourcesTest, OggClipsLoadOnAWorkerAndADamagedOneFails) {
    // The last argument asks the encoder for a file that still opens and tells a length but fails
    // when its sound is decoded.
    content.Write("resources/AudioClips/Damaged.ogg", EncodeOggTone(1, 22050, 4 * 22050, 300, true));
    auto tone = Resources::Load<AudioClip>("AudioClips/Tone");
    auto damaged = Resources::Load<AudioClip>("AudioClips/Damaged");
    auto beep = Resources::Load<AudioClip>("AudioClips/Beep");
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(tone->State(), ResourceState::Loading);
    EXPECT_EQ(damaged->State(), ResourceState::Loading);
    EXPECT_EQ(beep->State(), ResourceState::Ready);
    EXPECT_GT(damaged->Length(), 0.0f);  // its pages still tell a length

    std::vector<std::string> order;
    tone->WhenLoaded([&] { order.push_back("tone"); });
    damaged->WhenLoaded([&] { order.push_back("damaged"); });
    // Both clips are still loading, so registering a callback must not run it.
    EXPECT_TRUE(order.empty());
    app->Step();
    EXPECT_EQ(tone->State(), ResourceState::Ready);
    EXPECT_TRUE(tone->Decoded());
    EXPECT_EQ(damaged->State(), ResourceState::Failed);
    // The order in which the two callbacks ran is not part of the check, so the names are sorted
    // before they are compared.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"damaged", "tone"}));
    EXPECT_TRUE(app->LogContains("AudioClips/Damaged"));
    // Asked once it is settled, the answer comes at once.
    beep->WhenLoaded([&] { order.push_back("beep"); });
    // No frame is stepped here: the callback has already run inside WhenLoaded.
    EXPECT_EQ(order.back(), "beep");
}

}  // namespace
}  // namespace globe::test
