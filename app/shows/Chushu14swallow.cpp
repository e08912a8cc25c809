/*
 * Plays the call before each wait, in one coroutine that ends for good once ShowSteps::Play
 * returns false.
 */
#include "app/shows/Chushu14swallow.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void Chushu14swallow::Start() { StartCoroutine(Loop()); }

FrameTask Chushu14swallow::Loop() {
    while (ShowSteps::Play(audioSource, "Chushu14swallow.audioSource")) co_await WaitSeconds(5);
}

GLOBE_COMPONENT(Chushu14swallow);

}  // namespace globe::app
