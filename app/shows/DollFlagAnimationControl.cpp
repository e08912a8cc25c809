/*
 * Runs a single timed swap in a coroutine: the second flag shows only if removing the first
 * succeeded, and nothing repeats afterwards.
 */
#include "app/shows/DollFlagAnimationControl.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void DollFlagAnimationControl::Start() { StartCoroutine(Play()); }

FrameTask DollFlagAnimationControl::Play() {
    co_await WaitSeconds(3);
    if (!ShowSteps::Remove(Flag1, "DollFlagAnimationControl.Flag1")) co_return;
    ShowSteps::Show(Flag2, "DollFlagAnimationControl.Flag2");
}

GLOBE_COMPONENT(DollFlagAnimationControl);

}  // namespace globe::app
