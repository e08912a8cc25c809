/*
 * Repeats a sound and an animator flag in a fixed cycle, run by a single coroutine from Start.
 * Each step goes through ShowSteps, and a false result ends the loop for good, so a figure that
 * has lost its sound or animator does not resume by itself.
 */
#include "app/shows/AnimationSoundAlign.h"

#include "app/shows/ShowSteps.h"
#include "engine/core/Log.h"

namespace globe::app {

void AnimationSoundAlign::Bind(ClassBinder<AnimationSoundAlign>& b) {
    b.Field("audioSource", &AnimationSoundAlign::audioSource)
        .Field("animator", &AnimationSoundAlign::animator)
        .Field("timeInit", &AnimationSoundAlign::timeInit)
        .Field("timeWait", &AnimationSoundAlign::timeWait);
}

void AnimationSoundAlign::Start() { StartCoroutine(Loop()); }

FrameTask AnimationSoundAlign::Loop() {
    // A cycle of no length would spin within one frame for ever.
    if (timeInit + timeWait <= 0) {
        Log::Error("AnimationSoundAlign: timeInit + timeWait must be more than 0");
        co_return;
    }
    // With the default times the flag is on for 2 seconds and off for 3, so the sound is started
    // again about every 5 seconds.
    for (;;) {
        if (!ShowSteps::Play(audioSource, "AnimationSoundAlign.audioSource")) co_return;
        if (!ShowSteps::SetParameter(animator, "anim", true, "AnimationSoundAlign.animator")) co_return;
        co_await WaitSeconds(timeInit);
        if (!ShowSteps::SetParameter(animator, "anim", false, "AnimationSoundAlign.animator")) co_return;
        co_await WaitSeconds(timeWait);
    }
}

GLOBE_COMPONENT(AnimationSoundAlign);

}  // namespace globe::app
