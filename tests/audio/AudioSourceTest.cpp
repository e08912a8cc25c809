/*
 * Plays clips through AudioSource and follows what sounds by listing the voices on the audio
 * output. Most tests step a TestApp in frames of 0.1 seconds, so a voice's position shows how many
 * frames it has sounded. The first fixture uses clips made in memory; the second uses Ogg files
 * that are still loading, with an output that needs their samples, so players must wait. One test
 * drives NullAudioOutput directly to check how voice ids behave when a slot is reused.
 */
#include "tests/audio/OggEncoder.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <cmath>

namespace globe::test {
namespace {

// A silent clip of exactly `seconds` at 1000 frames a second.
std::shared_ptr<AudioClip> ClipOf(float seconds, std::string_view name) {
    // At 1000 frames a second a clip of 0.5 seconds has 500 frames. Rounding keeps a product that
    // lands just under a whole number from losing a frame.
    return AudioClip::FromSamples(std::vector<std::int16_t>(static_cast<size_t>(std::lround(seconds * 1000))),
                                  1, 1000, name);
}

// What a player sounds like, as "clip@position" for each voice, positions to a tenth of a second.
std::vector<std::string> Heard(const AudioSource& source) {
    std::vector<std::string> out;
    // Positions are in tenths of a second, which equals frames stepped: 0.3 seconds reads as @3.
    // Rounding hides the small error of adding up 0.1.
    for (const VoiceInfo& v : source.ActiveVoices())
        out.push_back(v.clip + "@" + std::to_string(std::lround(v.position * 10)) +
                      (v.paused ? " paused" : ""));
    return out;
}
using Voices = std::vector<std::string>;

// A speaker with one AudioSource, a 2 second music clip and a 0.5 second click. The app is a
// member, so it exists before the constructor body creates the game object.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { source = GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    TestApp app{{.frameTime = 0.1f, .boot = false}};
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> music = ClipOf(2, "AudioClips/Music");
    std::shared_ptr<AudioClip> click = ClipOf(0.5f, "AudioClips/Click");
};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStopFollowTheClock) {
    source->SetClip(music);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    app.Step(3);
    EXPECT_NEAR(source->Time(), 0.3, 1e-4);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    app.Step(5);
    EXPECT_NEAR(source->Time(), 0.3, 1e-4);
    // A paused voice stays listed and keeps its position; it is not ended and started anew.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@3 paused"}));

    source->UnPause();
    app.Step(2);
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);

    // Play on a paused player resumes; on a playing one it starts over.
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);
    source->Play();
    EXPECT_NEAR(source->Time(), 0, 1e-4);

    app.Step(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop also rewinds, so UnPause afterwards finds nothing to resume.
    EXPECT_EQ(source->Time(), 0);
    EXPECT_TRUE(Heard(*source).empty());
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AClipEndsOrWrapsAtItsEnd) {
    struct Case {
        bool loop;
        bool playingAfter;
        float timeAfter;
    } cases[] = {{false, false, 0}, {true, true, 0.3f}};
    // Each case steps 13 frames, 1.3 seconds against a 1 second clip: played once it has ended and
    // reads 0, looping it has wrapped to 0.3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        auto oneSecond = ClipOf(1, "AudioClips/Second");
        source->SetClip(oneSecond);
        source->SetLoop(c.loop);
        source->Play();
        // Nine frames stop short of the end at 0.9 seconds, so rounding cannot decide whether the
        // clip still plays.
        app.Step(9);
        EXPECT_TRUE(source->IsPlaying());
        app.Step(4);
        EXPECT_EQ(source->IsPlaying(), c.playingAfter);
        EXPECT_NEAR(source->Time(), c.timeAfter, 1e-4);
        EXPECT_EQ(source->ActiveVoices().size(), c.playingAfter ? 1u : 0u);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, SoundGoesOnWhileGameTimeIsStopped) {
    source->SetClip(music);
    source->Play();
    // Sound follows the frame time, not the scaled game time. The scale is set through a static
    // call, so it is put back to 1 before the check and does not carry over.
    Time::SetTimeScale(0);
    app.Step(4);
    Time::SetTimeScale(1);
    EXPECT_NEAR(source->Time(), 0.4, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    app.Step(2);
    source->PlayOneShot(click, 0.5f);
    app.Step(2);
    source->PlayOneShot(click);
    // The clip's own voice is listed first, then the one-shots in the order they started. The
    // indices used below rely on this.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@4", "AudioClips/Click@2", "AudioClips/Click@0"}));
    auto voices = source->ActiveVoices();
    // A one-shot's gain is the player's volume times its own scale: 0.5 * 0.5 = 0.25 for the first
    // click, 0.5 * 1 = 0.5 for the second.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.5f);

    // The clip keeps its own time; the first click ends, then the second.
    app.Step(4);
    // The first click had 0.3 seconds left and ended during these four frames; the second is at
    // 0.4 of its 0.5 seconds and ends one frame later.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@8", "AudioClips/Click@4"}));
    app.Step(1);
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@9"}));
    EXPECT_NEAR(source->Time(), 0.9, 1e-4);

    // Pause holds one-shots too, and Stop ends them.
    source->PlayOneShot(click);
    source->Pause();
    app.Step(3);
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@9 paused", "AudioClips/Click@0 paused"}));
    source->Stop();
    EXPECT_TRUE(Heard(*source).empty());
}

TEST_F(AudioSourceTest, AOneShotAloneCountsAsPlayingUntilItEnds) {
    source->PlayOneShot(click);
    // A null one-shot is ignored and does not disturb the click already playing.
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // Time belongs to the player's clip, so a one-shot alone leaves it at 0 even though the player
    // counts as playing.
    EXPECT_EQ(source->Time(), 0);
    app.Step(6);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWithoutStopping) {
    struct Case {
        float set;
        float read;
    } cases[] = {{0.3f, 0.3f}, {1.7f, 1}, {-2, 0}, {NAN, 0}};
    // NaN compares false with both limits, so a plain clamp would let it through; it must read
    // back as 0.
    for (const auto& c : cases) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->Volume(), c.read) << c.set;
    }
    source->SetVolume(0.8f);
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(click, 0.5f);
    source->SetMute(true);
    app.Step(2);
    auto voices = source->ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FALSE(voices[0].Audible());
    EXPECT_FALSE(voices[1].Audible());
    EXPECT_TRUE(source->IsPlaying());
    // The position moved on by two frames while muted, so unmuting continues from where the sound
    // would have been.
    EXPECT_NEAR(source->Time(), 0.2, 1e-4);
    source->SetMute(false);
    // The voices are fetched again because the earlier list is a snapshot from the muted state.
    // The gains return as 0.8 and 0.8 * 0.5 = 0.4.
    voices = source->ActiveVoices();
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButNotTheOneShots) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(click);
    source->SetClip(ClipOf(1, "AudioClips/Other"));
    // Setting another clip ends the old one's voice but does not start the new one; that takes
    // another Play.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Click@0"}));
    source->Play();
    // The clip comes first in the list although the click started before it.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Other@0", "AudioClips/Click@0"}));
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenShownAndStopsWhenDisabledOrDestroyed) {
    GameObject* hidden = GameObject::Create("Hidden");
    // Hidden before the component is added, so that playing on awake waits until the object is
    // shown, when the clip is already set.
    hidden->SetActive(false);
    auto* player = hidden->AddComponent<AudioSource>();
    player->SetClip(music);
    EXPECT_FALSE(player->IsPlaying());
    hidden->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());

    player->SetEnabled(false);
    EXPECT_FALSE(player->IsPlaying());
    // With play on awake off, enabling the player again leaves it silent.
    player->SetPlayOnAwake(false);
    player->SetEnabled(true);
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    GameObject::Destroy(hidden);
    app.Step();
    std::vector<VoiceInfo> all;
    // The player is gone with its object, so the check asks the output itself whether a voice was
    // left behind.
    Audio::Output().ListVoices(all);
    EXPECT_TRUE(all.empty());
}

TEST(AudioSourceTemplateTest, TemplatesSetTheClipAndSettings) {
    TempDir content{"globe-audio"};
    content.Write("resources/AudioClips/Beep.wav", RampWav(4000, 8000));
    content.Write("resources/Jukebox.json", R"({"name": "Jukebox", "components": [{"type": "AudioSource",
        "clip": "AudioClips/Beep", "loop": true, "volume": 0.3, "mute": false, "playOnAwake": true}]})");
    TestApp app{{.content = content.Path(), .frameTime = 0.1f, .boot = false}};
    RegisterAudioKinds();
    GameObject* jukebox = Instantiate("Jukebox");
    ASSERT_NE(jukebox, nullptr);
    auto* player = jukebox->GetComponent<AudioSource>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    // The clip lasts 4000 / 8000 = 0.5 seconds, so after 0.7 seconds the loop has wrapped once and
    // stands at 0.2. It started without a call to Play, from the template's playOnAwake.
    app.Step(7);
    auto voices = player->ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "AudioClips/Beep");
    EXPECT_FLOAT_EQ(voices[0].gain, 0.3f);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_NEAR(voices[0].position, 0.2, 1e-4);
}

TEST(NullAudioOutputTest, AStaleVoiceIdNeverReachesTheVoiceThatReusedItsSlot) {
    NullAudioOutput out;
    auto clip = ClipOf(1, "a");
    VoiceId first = out.Start(clip, {});
    out.Stop(first);
    VoiceId second = out.Start(clip, {.gain = 0.5f});
    // The second voice takes over the freed slot, so the slot number alone cannot tell the two ids
    // apart.
    EXPECT_EQ(first.slot, second.slot);
    // These three calls use the old id. Had they reached the new voice, it would be silent, paused
    // or ended, which the checks below rule out.
    out.SetGain(first, 0);
    out.SetPaused(first, true);
    out.Stop(first);
    EXPECT_FALSE(out.State(first).alive);
    out.Advance(0.25);
    VoiceState s = out.State(second);
    EXPECT_TRUE(s.alive);
    EXPECT_FALSE(s.paused);
    EXPECT_DOUBLE_EQ(s.position, 0.25);
    std::vector<VoiceInfo> voices;
    out.ListVoices(voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
    // Without a clip no voice starts, and the id returned equals a default one.
    EXPECT_EQ(out.Start(nullptr, {}), VoiceId{});
}

// A device needs a clip's samples before it can sound; the null output does not, so these players wait
// for loading only on an output that says it needs them, as OpenAL does.
class DeviceLikeOutput : public NullAudioOutput {
public:
    bool NeedsSamples() const override { return true; }
};

// Packaged Ogg clips decode on a worker and are ready in the next frame.
class AudioSourceLoadingTest : public ::testing::Test {
protected:
    // Writes five Ogg clips, one of them damaged, before the app opens the folder, then puts in
    // the output that needs samples before the source exists.
    AudioSourceLoadingTest() {
        for (const char* name : {"Music", "Voice", "Click", "Horn"})
            content.Write(std::string("resources/AudioClips/") + name + ".ogg", EncodeOggTone(1, 8000, 8000, 300));
        content.Write("resources/AudioClips/Damaged.ogg", EncodeOggTone(1, 22050, 4 * 22050, 300, true));
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .frameTime = 0.1f, .boot = false});
        RegisterAudioKinds();
        Audio::SetOutput(std::make_unique<DeviceLikeOutput>());
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // The output is shared through a static call, so it is replaced here and does not stay in
    // place for later tests. The destructor body runs while the app and its folder still exist.
    ~AudioSourceLoadingTest() override { Audio::SetOutput(nullptr); }
    static std::shared_ptr<AudioClip> Load(const char* name) {
        return Resources::Load<AudioClip>(std::string("AudioClips/") + name);
    }
    TempDir content{"globe-audio-loading"};
    std::unique_ptr<TestApp> app;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceLoadingTest, AClipPlayedWhileLoadingStartsFromItsBeginningOnceReady) {
    auto music = Load("Music");
    // The rest of the test means something only if the clip is still loading when Play is called.
    ASSERT_EQ(music->State(), ResourceState::Loading);
    source->SetClip(music);
    source->Play();
    // Meant to play, yet nothing sounds before the samples are there.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Heard(*source), Voices{});
    app->Step();
    ASSERT_EQ(music->State(), ResourceState::Ready);
    // The voice starts at 0 in the frame that makes the clip ready; the time spent waiting is not
    // skipped over.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@0"}));
    app->Step(3);
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@3"}));

    // One-shots wait the same way, over the playing clip.
    source->PlayOneShot(Load("Click"));
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@3"}));
    app->Step();
    // The music moved on by one frame while the click was loading, and the click then starts at
    // its own beginning.
    EXPECT_EQ(Heard(*source), (Voices{"AudioClips/Music@4", "AudioClips/Click@0"}));
}

TEST_F(AudioSourceLoadingTest, AWaitEndsWithStopOrTheNextClipAndADamagedClipNeverPlays) {
    // Stopped before the clip was ready: it does not start when ready.
    source->SetClip(Load("Music"));
    source->Play();
    source->PlayOneShot(Load("Click"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    app->Step(2);
    // Stop cancels both waits, the clip's and the one-shot's, so nothing starts once they are
    // ready.
    EXPECT_EQ(Heard(*source), Voices{});

    // A clip changed before the first was ready: only the second plays.
    source->SetClip(Load("Voice"));
    source->Play();
    auto damaged = Load("Damaged");
    ASSERT_NE(damaged, nullptr);
    source->SetClip(damaged);
    source->Play();
    app->Step(2);
    EXPECT_EQ(damaged->State(), ResourceState::Failed);
    // The second clip is the damaged one, so silence here also shows that changing the clip ended
    // the wait for Voice.
    EXPECT_EQ(Heard(*source), Voices{});
    // A player whose clip failed stops counting as playing, so nobody waits on it for good.
    // Playing a clip already known to have failed does nothing either.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(damaged);
    EXPECT_EQ(Heard(*source), Voices{});

    // A player destroyed while its clip loads is simply gone when the clip is ready.
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->SetClip(Load("Horn"));
    other->Play();
    // Destroyed while still waiting for Horn; the step that follows must get through without the
    // player that asked for it.
    GameObject::Destroy(other->gameObject());
    app->Step();
    EXPECT_TRUE(app->LogContains("AudioClips/Damaged"));
}

}  // namespace
}  // namespace globe::test
