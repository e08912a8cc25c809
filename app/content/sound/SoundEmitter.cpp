/*
 * Plays background music and sound effects through two players made on first use, with a stored
 * switch deciding whether a sound may start. Start-up clears the static references and starts the
 * music. Single effects go to the shared effect player, while a list is handed to SoundSequence,
 * which plays on an object of its own. The switches are read only when a sound is requested, so
 * turning one off does not stop what is already sounding.
 */
#include "app/content/sound/SoundEmitter.h"

#include "app/content/sound/SoundSequence.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Startup.h"

namespace globe::app {
namespace {

constexpr const char* kMusicKey = "SoundEmitterBackgroundMusic";
constexpr const char* kEffectKey = "SoundEmitterSoundEffect";

AudioSource* MakePlayer(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->KeepAcrossSceneLoads();
    return o->AddComponent<AudioSource>();
}

}  // namespace

// An unset key reads as 0, which means on, so music plays until it has been switched off.
bool SoundEmitter::IsPlayMusicBackground() { return PlayerPrefs::GetInt(kMusicKey, 0) == 0; }
void SoundEmitter::SetIsPlayMusicBackground(bool on) { PlayerPrefs::SetInt(kMusicKey, on ? 0 : 1); }
bool SoundEmitter::IsPlayAudioClipSound() { return PlayerPrefs::GetInt(kEffectKey, 0) == 0; }
void SoundEmitter::SetIsPlayAudioClipSound(bool on) { PlayerPrefs::SetInt(kEffectKey, on ? 0 : 1); }

AudioSource* SoundEmitter::AS_MusicBackground() {
    if (!as_MusicBackground) {
        AudioSource* player = MakePlayer("AudioSourceMusicBackground");
        player->SetLoop(true);
        player->SetPlayOnAwake(false);
        player->SetVolume(0.3f);
        as_MusicBackground = player;
    }
    return as_MusicBackground.Get();
}

AudioSource* SoundEmitter::AS_AudioClipSound() {
    if (!as_AudioClipSound) as_AudioClipSound = MakePlayer("AudioSourceAudioClipSound");
    return as_AudioClipSound.Get();
}

void SoundEmitter::Init() { PlayMusicBackground(true); }

void SoundEmitter::PlayMusicBackground(bool play) {
    AudioSource* music = AS_MusicBackground();
    // Pausing comes before the switch test, so the music can still be silenced after its switch
    // was turned off.
    if (!play) {
        music->Pause();
        return;
    }
    if (!IsPlayMusicBackground()) return;
    if (!music->Clip()) music->SetClip(Resources::Load<AudioClip>("AudioClips/MusicBG"));
    if (!music->IsPlaying()) music->Play();
}

void SoundEmitter::StopMusicBackground() { AS_MusicBackground()->Stop(); }

void SoundEmitter::PlayAudioClipSound(const std::string& clipName) {
    if (!IsPlayAudioClipSound()) return;
    AS_AudioClipSound()->PlayOneShot(Resources::Load<AudioClip>("AudioClips/" + clipName));
}

void SoundEmitter::PlayAudioClipSound(const std::shared_ptr<AudioClip>& audioClip) {
    if (IsPlayAudioClipSound()) AS_AudioClipSound()->PlayOneShot(audioClip);
}

void SoundEmitter::PlayAudioClipSounds(const std::vector<std::shared_ptr<AudioClip>>& audioClips) {
    if (IsPlayAudioClipSound()) SoundSequence::Creat(audioClips);
}

void SoundEmitter::PlayButtonWaterSound() {
    if (!IsPlayAudioClipSound()) return;
    // Kept after the first use; a load that gave null is tried again next time.
    if (!AC_WaterSound) AC_WaterSound = Resources::Load<AudioClip>("AudioClips/AudioWater");
    AS_AudioClipSound()->PlayOneShot(AC_WaterSound);
}

// Drops the references without destroying the players. Run after Init, it would make the next call
// create a second music player.
void SoundEmitter::ResetForNewProcess() {
    as_MusicBackground.Reset();
    as_AudioClipSound.Reset();
    AC_WaterSound.reset();
}

GLOBE_ON_ENGINE_START(SoundEmitterState) { SoundEmitter::ResetForNewProcess(); }
GLOBE_STARTUP(SoundEmitterInit) { SoundEmitter::Init(); }

}  // namespace globe::app
