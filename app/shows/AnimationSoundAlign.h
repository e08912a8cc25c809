#pragma once
// A solar-term figure whose animation goes with its sound: for as long as the model exists it plays
// the sound and sets the animator's "anim" for `timeInit` seconds, then clears "anim" for `timeWait`
// seconds, and again. The figure's sound and movement restart together each cycle.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class AnimationSoundAlign : public Component {
public:
    Ref<AudioSource> audioSource;
    Ref<Animator> animator;
    float timeInit = 2;
    float timeWait = 3;

    static void Bind(ClassBinder<AnimationSoundAlign>& b);
    AnimationSoundAlign() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Loop();
};

}  // namespace globe::app
