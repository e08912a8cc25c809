/*
 * Turns play, pause, stop and volume requests into calls on the shared Audio::Output(), holding
 * one voice id for the clip and a list of ids for one-shots. Play and PlayOneShot start a voice at
 * once or, when MustWait says samples are missing, hand the clip a callback that starts it later.
 * Those callbacks hold weak references to clipWait or shotsWait, so dropping the token cancels
 * them. The paused flag applies to later voices too: whatever starts while it is set is put on
 * hold straight away.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace globe {

GLOBE_COMPONENT(AudioSource);

namespace {

// NaN needs its own test because std::clamp finds it neither below nor above the limits and would
// hand it back.
float ClampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

AudioSource::AudioSource() {
    // Voices advance on the output; a player has nothing to do per frame.
    wantsUpdate = false;
    wantsLateUpdate = false;
}

void AudioSource::Bind(ClassBinder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

// Cancels a pending load wait as well as the sounding voice, so the old clip can't start after the
// switch. Setting the same clip again leaves playback alone.
void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    clipWait.reset();
    if (voice) {
        Audio::Output().Stop(voice);
        voice = {};
    }
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (voice) Audio::Output().SetLoop(voice, loop);
}

void AudioSource::SetVolume(float value) {
    volume = ClampVolume(value);
    UpdateGains();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    UpdateGains();
}

void AudioSource::UpdateGains() {
    AudioOutput& out = Audio::Output();
    if (voice) out.SetGain(voice, Gain());
    for (const OneShot& s : oneShots) out.SetGain(s.voice, Gain(s.scale));
}

void AudioSource::Play() {
    AudioOutput& out = Audio::Output();
    if (paused) {
        UnPause();
        // UnPause has just resumed the one-shots too. Only a clip voice that is still alive ends
        // the call here; if just one-shots were paused, the clip goes on to start from its
        // beginning.
        if (out.State(voice).alive) return;
    }
    if (voice) out.Stop(voice);
    voice = {};
    clipWait.reset();
    if (!clip || clip->State() == ResourceState::Failed) return;
    if (MustWait(clip)) {
        // A fresh token for each waiting Play: callbacks from earlier calls find theirs expired
        // and do nothing, so two calls during one load give one voice.
        clipWait = std::make_shared<bool>(true);
        clip->WhenLoaded([this, wait = std::weak_ptr<bool>(clipWait)] {
            if (wait.expired()) return;
            clipWait.reset();
            StartClip();
        });
        return;
    }
    StartClip();
}

bool AudioSource::MustWait(const std::shared_ptr<AudioClip>& c) const {
    return c->State() == ResourceState::Loading && Audio::Output().NeedsSamples();
}

void AudioSource::StartClip() {
    if (!clip || clip->State() == ResourceState::Failed) return;
    AudioOutput& out = Audio::Output();
    // Bind exposes the field itself, so its value may not have come through SetVolume.
    volume = ClampVolume(volume);
    voice = out.Start(clip, {Gain(), loop, 0});
    // Pause may have been called while the clip was loading.
    if (paused && voice) out.SetPaused(voice, true);
}

void AudioSource::StopWaiting() {
    clipWait.reset();
    shotsWait.reset();
}

void AudioSource::Pause() {
    AudioOutput& out = Audio::Output();
    ForgetEndedOneShots();
    if (voice) out.SetPaused(voice, true);
    for (const OneShot& s : oneShots) out.SetPaused(s.voice, true);
    paused = true;
}

void AudioSource::UnPause() {
    if (!paused) return;
    AudioOutput& out = Audio::Output();
    paused = false;
    if (voice) out.SetPaused(voice, false);
    for (const OneShot& s : oneShots) out.SetPaused(s.voice, false);
}

void AudioSource::Stop() {
    AudioOutput& out = Audio::Output();
    if (voice) out.Stop(voice);
    for (const OneShot& s : oneShots) out.Stop(s.voice);
    voice = {};
    oneShots.clear();
    StopWaiting();
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || oneShot->State() == ResourceState::Failed) return;
    // Scales above 1 are kept: at volume 0.5 a scale of 3 gives a gain of 1.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    if (MustWait(oneShot)) {
        // One token serves all waiting one-shots, so Stop cancels them together.
        if (!shotsWait) shotsWait = std::make_shared<bool>(true);
        // Weak: the call is kept by the clip itself until it is loaded.
        oneShot->WhenLoaded([this, wait = std::weak_ptr<bool>(shotsWait), weakShot = std::weak_ptr(oneShot), scale] {
            auto shot = weakShot.lock();
            if (shot && !wait.expired()) StartOneShot(std::move(shot), scale);
        });
        return;
    }
    StartOneShot(std::move(oneShot), scale);
}

void AudioSource::StartOneShot(std::shared_ptr<AudioClip> oneShot, float scale) {
    if (oneShot->State() == ResourceState::Failed) return;
    ForgetEndedOneShots();
    volume = ClampVolume(volume);
    if (VoiceId id = Audio::Output().Start(std::move(oneShot), {Gain(scale), false, 0})) {
        if (paused) Audio::Output().SetPaused(id, true);
        oneShots.push_back({id, scale});
    }
}

// Runs before a pause and before a one-shot starts, so ended entries don't pile up.
void AudioSource::ForgetEndedOneShots() {
    AudioOutput& out = Audio::Output();
    std::erase_if(oneShots, [&out](const OneShot& s) { return !out.State(s.voice).alive; });
}

bool AudioSource::IsPlaying() const {
    if (paused) return false;
    if (clipWait) return true;
    AudioOutput& out = Audio::Output();
    if (voice && out.State(voice).alive) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&out](const OneShot& s) { return out.State(s.voice).alive; });
}

float AudioSource::Time() const {
    return voice ? static_cast<float>(Audio::Output().State(voice).position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (voice) Audio::Output().Seek(voice, seconds);
}

std::vector<VoiceInfo> AudioSource::ActiveVoices() const {
    std::vector<VoiceInfo> all;
    Audio::Output().ListVoices(all);
    std::vector<VoiceInfo> mine;
    // An ended voice is not in the output's list, so its id adds nothing.
    auto take = [&](VoiceId id) {
        for (const VoiceInfo& v : all)
            if (v.id == id) mine.push_back(v);
    };
    if (voice) take(voice);
    for (const OneShot& s : oneShots) take(s.voice);
    return mine;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace globe
