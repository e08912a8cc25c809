#pragma once
// The background music and the sound effects: two players kept for the whole process, and the two
// stored switches ("SoundEmitterBackgroundMusic", "SoundEmitterSoundEffect": 0 on, 1 off).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class SoundEmitter {
public:
    SoundEmitter() = delete;

    static bool IsPlayMusicBackground();
    static void SetIsPlayMusicBackground(bool on);
    static bool IsPlayAudioClipSound();
    static void SetIsPlayAudioClipSound(bool on);

    // Made on first use: "AudioSourceMusicBackground" (looping, volume 0.3) and
    // "AudioSourceAudioClipSound" (volume 1), both kept across scene loads.
    static AudioSource* AS_MusicBackground();
    static AudioSource* AS_AudioClipSound();

    // Start-up: starts the music if its switch is on.
    static void Init();
    // True starts or resumes the music (when its switch is on), false pauses it.
    static void PlayMusicBackground(bool play);
    static void StopMusicBackground();
    // Each plays once on the effect player when the effect switch is on; a missing clip plays nothing.
    static void PlayAudioClipSound(const std::string& clipName);
    static void PlayAudioClipSound(const std::shared_ptr<AudioClip>& audioClip);
    static void PlayAudioClipSounds(const std::vector<std::shared_ptr<AudioClip>>& audioClips);
    static void PlayButtonWaterSound();

    // Forgets the players and the click clip, as at the start of the process.
    static void ResetForNewProcess();

private:
    static inline Ref<AudioSource> as_MusicBackground;
    static inline Ref<AudioSource> as_AudioClipSound;
    static inline std::shared_ptr<AudioClip> AC_WaterSound;
};

}  // namespace globe::app
