#pragma once
// Plays a list of clips in order on a player and says once per run when it stops: after the last clip,
// at the first absent clip, or on Stop.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace globe::app {

class AudioClipListPlayer : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> clips;
    Ref<AudioSource> audioSource;
    std::function<void(AudioClipListPlayer*)> playerDidStopDelegate;
    bool playing = false;
    int currentIndex = 0;

    // Starts a run from the first clip; nothing with no clips or while a run is going.
    void Play();
    // Ends a run now (with the callback); nothing when idle.
    void Stop();
    bool IsPlaying() const { return playing; }

    static void Bind(ClassBinder<AudioClipListPlayer>& b);

private:
    bool IsValid() const { return !clips.empty(); }
    std::shared_ptr<AudioClip> GetCurrentClip() const;
    void InternalStop();
    FrameTask PlayClipsInOrder();
};

}  // namespace globe::app
