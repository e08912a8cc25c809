/*
 * Steps through the clip list with one coroutine per clip, each starting the next after its clip's
 * length has passed. Play opens a run, and both ways of ending it, Stop and running out of clips,
 * go through InternalStop, which makes the one callback.
 */
#include "app/content/sound/AudioClipListPlayer.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

void AudioClipListPlayer::Bind(ClassBinder<AudioClipListPlayer>& b) {
    b.Field("clips", &AudioClipListPlayer::clips)
        .Field("audioSource", &AudioClipListPlayer::audioSource)
        .Message("Play", &AudioClipListPlayer::Play)
        .Message("Stop", &AudioClipListPlayer::Stop);
}

void AudioClipListPlayer::Play() {
    if (!IsValid() || playing) return;
    currentIndex = 0;
    playing = true;
    StartCoroutine("PlayClipsInOrder", PlayClipsInOrder());
}

void AudioClipListPlayer::Stop() {
    if (!playing) return;
    // The pending wait must be cancelled first, or it would wake later and start the next clip
    // after the stop.
    StopAllCoroutines();
    InternalStop();
}

std::shared_ptr<AudioClip> AudioClipListPlayer::GetCurrentClip() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(clips.size())) return nullptr;
    return clips[static_cast<size_t>(currentIndex)];
}

void AudioClipListPlayer::InternalStop() {
    // Cleared before the callback, so that the callback may call Play and begin a new run.
    playing = false;
    if (auto* player = audioSource.Get()) player->Stop();
    if (playerDidStopDelegate) playerDidStopDelegate(this);
}

FrameTask AudioClipListPlayer::PlayClipsInOrder() {
    auto clip = GetCurrentClip();
    if (!clip) {
        InternalStop();
        co_return;
    }
    if (auto* player = audioSource.Get()) {
        player->SetClip(clip);
        player->Play();
    }
    co_await WaitSeconds(clip->Length());
    ++currentIndex;
    // With two clips the index is 2 after the second; GetCurrentClip then returns null and the new
    // coroutine ends the run.
    StartCoroutine("PlayClipsInOrder", PlayClipsInOrder());
}

GLOBE_COMPONENT(AudioClipListPlayer);

}  // namespace globe::app
