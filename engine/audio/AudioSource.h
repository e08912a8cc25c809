#pragma once
// An audio player: plays its clip on the process's audio output, with loop, volume and mute, and plays
// one-shot clips over it. Template fields: clip, loop, volume, mute, playOnAwake.
//
// Rules: Play starts the clip from its beginning, except on a paused player, where it resumes where it
// was paused. Pause holds the clip and its one-shots; UnPause resumes only a paused player. Stop ends the
// clip and the one-shots. Changing the clip stops the clip (one-shots go on). Disabling the player stops
// it; enabling it plays the clip when playOnAwake is set. Play without a clip, or a one-shot without a
// clip, does nothing.
//
// A clip still loading (decoding on a worker) starts from its beginning once it is ready, when the output
// needs its samples; meanwhile the player counts as playing. A clip that failed to decode never plays.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

#include <memory>
#include <utility>
#include <vector>

namespace globe {

class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float Volume() const { return volume; }
    // Clamped to 0..1; NaN reads as 0.
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `oneShot` once over the current clip at volume × `volumeScale` (negative scales are 0).
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // True while the clip or a one-shot sounds (not while paused).
    bool IsPlaying() const;
    // Seconds into the clip; a paused clip keeps its time, a stopped or ended one reads 0.
    float Time() const;
    // Moves the playing or paused clip to `seconds`, clamped into the clip; nothing when it is stopped.
    void SetTime(float seconds);

    // This player's voices now (the clip first, then one-shots, oldest first).
    std::vector<VoiceInfo> ActiveVoices() const;

    static void Bind(ClassBinder<AudioSource>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Gain(float scale = 1) const { return mute ? 0 : volume * scale; }
    void UpdateGains();
    void ForgetEndedOneShots();
    void StartClip();
    void StartOneShot(std::shared_ptr<AudioClip> oneShot, float scale);
    // True (and the wait arranged) when `c` must load before it can sound.
    bool MustWait(const std::shared_ptr<AudioClip>& c) const;
    void StopWaiting();

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = true;

    struct OneShot {
        VoiceId voice;
        float scale = 1;
    };
    VoiceId voice;
    std::vector<OneShot> oneShots;
    bool paused = false;
    // Alive while the clip or one-shots wait for loading; dropped to cancel those waits.
    std::shared_ptr<bool> clipWait;
    std::shared_ptr<bool> shotsWait;
};

}  // namespace globe
