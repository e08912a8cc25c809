/*
 * Runs one coroutine that plays the clip, waits and repeats, ending for good once ShowSteps::Play
 * returns false.
 */
#include "app/shows/Chunfen4BirdSoundControl.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void Chunfen4BirdSoundControl::Start() { StartCoroutine(Loop()); }

FrameTask Chunfen4BirdSoundControl::Loop() {
    while (ShowSteps::Play(audioSource, "Chunfen4BirdSoundControl.audioSource")) co_await WaitSeconds(3);
}

GLOBE_COMPONENT(Chunfen4BirdSoundControl);

}  // namespace globe::app
