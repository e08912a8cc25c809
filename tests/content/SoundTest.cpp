/*
 * Runs the sound code inside a headless-style test app over a temporary content folder filled with
 * short generated tones. The fixture writes the clips and a first scene, then starts the app,
 * because the background music is expected to play as soon as that scene has loaded. The tests go
 * through SoundEmitter, SoundSequence, Captions and AudioClipListPlayer, advance the app's clock
 * past known clip lengths, and read back active voices, stored preferences or the shown caption.
 * Clip lengths and advance times belong together: changing one tone can move an assertion into the
 * wrong clip.
 */
#include "app/content/sound/AudioClipListPlayer.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/content/sound/SoundSequence.h"
#include "tests/support/TestApp.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace globe::app {
namespace {

using test::TempDir;
using test::TestApp;
using test::TestAppOptions;

// A mono 16-bit WAV tone of `seconds` at 8 kHz.
std::string Wav(float seconds) {
    // Half a second gives 4000 frames, so 8000 bytes of sample data.
    const int rate = 8000;
    const int frames = static_cast<int>(seconds * rate);
    std::string data;
    for (int i = 0; i < frames; ++i) {
        auto s = static_cast<int16_t>(8000 * std::sin(i * 0.1));
        // WAV samples are little-endian, so the low byte goes first.
        data += static_cast<char>(s & 0xFF);
        data += static_cast<char>((s >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Format fields in order: PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample. They add up to the 16 bytes announced before them.
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    // The RIFF size counts what follows it, not its own 8-byte header: 36 bytes plus the samples,
    // or 8036 for half a second.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        content.Write("resources/AudioClips/MusicBG.wav", Wav(3));
        content.Write("resources/AudioClips/AudioWater.wav", Wav(0.2f));
        content.Write("resources/AudioClips/BookState.wav", Wav(0.5f));
        content.Write("resources/Clips/a.wav", Wav(0.5f));
        content.Write("resources/Clips/b.wav", Wav(0.3f));
        content.Write("resources/Scenes.json", R"({"scenes": ["SceneFirst"]})");
        content.Write("resources/Scenes/SceneFirst.json", R"({"children": []})");
        Restart();
    }
    void Restart() {
        // The old app is destroyed before the new one is built; assigning alone would have both
        // alive for a moment.
        app.reset();
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .frameTime = 0.05f});
    }
    static std::vector<std::string> Playing(AudioSource* s) {
        std::vector<std::string> out;
        for (auto& v : s->ActiveVoices()) out.push_back(v.clip);
        return out;
    }
    // Paths are relative to the resources folder and carry no extension.
    static std::shared_ptr<AudioClip> Clip(const char* path) { return Resources::Load<AudioClip>(path); }
    TempDir content{"globe-sound"};
    // Declared after content, so it is destroyed first, while the folder still exists.
    std::unique_ptr<TestApp> app;
};

TEST_F(SoundTest, MusicStartsAtStartUpAndFollowsItsStoredSwitch) {
    AudioSource* music = SoundEmitter::AS_MusicBackground();
    EXPECT_TRUE(music->IsPlaying());  // the start-up routine ran when the first scene loaded
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->gameObject()->Name(), "AudioSourceMusicBackground");
    EXPECT_TRUE(music->gameObject()->KeptAcrossSceneLoads());

    SoundEmitter::SetIsPlayMusicBackground(false);
    SoundEmitter::PlayMusicBackground(false);
    EXPECT_FALSE(music->IsPlaying());
    // The stored number is 1 when the switch is off, not when it is on.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEmitterBackgroundMusic"), 1);

    app->Restart();  // relaunch: the switch is remembered
    EXPECT_FALSE(SoundEmitter::AS_MusicBackground()->IsPlaying());
    SoundEmitter::SetIsPlayMusicBackground(true);
    SoundEmitter::PlayMusicBackground(true);
    EXPECT_TRUE(SoundEmitter::AS_MusicBackground()->IsPlaying());
}

TEST_F(SoundTest, EffectsObeyTheirSwitchAndOverlap) {
    AudioSource* fx = SoundEmitter::AS_AudioClipSound();
    SoundEmitter::PlayButtonWaterSound();
    SoundEmitter::PlayAudioClipSound("BookState");
    SoundEmitter::PlayAudioClipSound("NoSuchClip");
    // The unknown name adds no voice, and the second effect does not replace the first.
    EXPECT_EQ(Playing(fx), (std::vector<std::string>{"AudioClips/AudioWater", "AudioClips/BookState"}));
    // Outlasts both effects, which run 0.2 s and 0.5 s.
    app->Advance(0.6f);
    EXPECT_FALSE(fx->IsPlaying());

    SoundEmitter::SetIsPlayAudioClipSound(false);
    SoundEmitter::PlayButtonWaterSound();
    SoundEmitter::PlayAudioClipSound("BookState");
    SoundEmitter::PlayAudioClipSounds({Clip("Clips/a")});
    EXPECT_FALSE(fx->IsPlaying());
    // With effects switched off, not even the sequence object is created.
    EXPECT_FALSE(SoundSequence::Instance);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEmitterSoundEffect"), 1);
}

TEST_F(SoundTest, ASequencePlaysInTurnSkipsAbsentClipsAndASecondOneCutsTheFirst) {
    SoundEmitter::PlayAudioClipSounds({Clip("Clips/a"), nullptr, Clip("Clips/b")});
    Ref<SoundSequence> first = SoundSequence::Instance;
    // Fatal on failure, since the reference is dereferenced below.
    ASSERT_TRUE(first);
    app->Step();
    EXPECT_EQ(Playing(first->GetComponent<AudioSource>()), (std::vector<std::string>{"Clips/a"}));
    // Clip a lasts 0.5 s, so b must have started by now, with no pause for the null entry between
    // them.
    app->Advance(0.55f);
    EXPECT_EQ(Playing(first->GetComponent<AudioSource>()), (std::vector<std::string>{"Clips/b"}));

    SoundEmitter::PlayAudioClipSounds({Clip("Clips/a")});
    EXPECT_FALSE(first->GetComponent<AudioSource>()->IsPlaying());  // cut off at once
    app->Step();
    // The sound stops inside the call, but the old object goes away only with the next step; the
    // reference then tests false.
    EXPECT_FALSE(first);
    Ref<SoundSequence> second = SoundSequence::Instance;
    app->Advance(0.6f);
    EXPECT_FALSE(second);  // removed itself after its last clip
}

TEST_F(SoundTest, ASequenceShowsEachClipsCaptionWhileItPlays) {
    // The map puzzle says a piece's names in both languages as one sequence.
    content.Write("resources/Clips/a_caption.txt", "亚洲");
    // A caption sits beside its clip, under the clip's name plus "_caption".
    content.Write("resources/Clips/b_caption.txt", "Asia");
    std::ifstream strip(std::filesystem::path(GLOBE_SOURCE_DIR) / "content/base/resources/UICaptionStrip.json");
    content.Write("resources/UICaptionStrip.json", std::string(std::istreambuf_iterator<char>(strip), {}));
    // The fixture started its app before these files were written, so a fresh one is started with
    // them in place.
    Restart();
    Captions::SetOn(true);
    SoundEmitter::PlayAudioClipSounds({Clip("Clips/a"), Clip("Clips/b")});
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "亚洲");
    app->Advance(0.55f);
    EXPECT_EQ(UICaptionStrip::Shown(), "Asia");
    // Takes the time to about 0.95 s, past the 0.8 s that both clips need together.
    app->Advance(0.4f);
    EXPECT_FALSE(SoundSequence::Instance);
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    // Failed EXPECT checks do not leave the test, so the setting is removed even after one.
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

TEST_F(SoundTest, ListPlayerReportsItsStopOncePerRun) {
    GameObject* o = GameObject::Create("list");
    auto* list = o->AddComponent<AudioClipListPlayer>();
    list->audioSource = o->AddComponent<AudioSource>();
    int stops = 0;
    list->playerDidStopDelegate = [&](AudioClipListPlayer*) { ++stops; };

    list->Play();  // no clips: nothing, no callback
    list->Stop();  // idle: no callback
    EXPECT_EQ(stops, 0);

    list->clips = {Clip("Clips/a"), Clip("Clips/b")};
    list->Play();
    list->Play();  // ignored during a run
    app->Advance(0.55f);
    EXPECT_EQ(list->currentIndex, 1);
    app->Advance(0.4f);
    // Two clips were played but one callback came: it reports the run, not the clip.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(list->IsPlaying());

    // Unlike SoundSequence, which skips a null clip, this player stops at it and leaves
    // currentIndex there.
    list->clips = {Clip("Clips/a"), nullptr, Clip("Clips/b")};
    list->Play();
    app->Advance(0.6f);  // the absent clip ends the run
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(list->currentIndex, 1);

    list->Play();
    list->Stop();
    // An explicit stop during a run reports too, just like a natural end.
    EXPECT_EQ(stops, 3);
    EXPECT_FALSE(list->audioSource->IsPlaying());
}

}  // namespace
}  // namespace globe::app
