/*
 * Plays a list of clips in order from one coroutine, which destroys its own object after the last
 * clip.
 */
#include "app/content/sound/SoundSequence.h"

#include "app/content/sound/Captions.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

SoundSequence* SoundSequence::Creat(const std::vector<std::shared_ptr<AudioClip>>& audioClips) {
    if (SoundSequence* playing = Instance.Get()) {
        // Silence it now; its object goes at the end of the frame.
        if (auto* player = playing->GetComponent<AudioSource>()) player->Stop();
        // Otherwise the old IPlay could wake before its object goes and start the next clip.
        playing->StopAllCoroutines();
        GameObject::Destroy(playing->gameObject());
    }
    auto* sequence = GameObject::Create("SoundSequence")->AddComponent<SoundSequence>();
    Instance = sequence;
    sequence->StartCoroutine("IPlay", sequence->IPlay(audioClips));
    return sequence;
}

// The list is taken by value because the coroutine outlives the caller's vector.
FrameTask SoundSequence::IPlay(std::vector<std::shared_ptr<AudioClip>> audioClips) {
    auto* player = gameObject()->AddComponent<AudioSource>();
    CaptionFollower::Follow(*player);
    player->SetLoop(false);
    player->SetPlayOnAwake(false);
    for (const auto& clip : audioClips) {
        if (!clip) continue;
        player->SetClip(clip);
        player->Play();
        co_await WaitSeconds(clip->Length());
    }
    GameObject::Destroy(gameObject());
}

void SoundSequence::OnDestroy() {
    // A replaced sequence is destroyed after Instance already names its successor, which must not
    // be cleared.
    if (Instance.Get() == this) Instance.Reset();
}

GLOBE_COMPONENT(SoundSequence);

}  // namespace globe::app
