/*
 * Swaps two flags once, from a coroutine; if the first cannot be removed, the second is not shown.
 */
#include "app/shows/CountryFlagConsole.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void CountryFlagConsole::Start() { StartCoroutine(Play()); }

FrameTask CountryFlagConsole::Play() {
    co_await WaitSeconds(3.01f);
    if (!ShowSteps::Remove(Flag1, "CountryFlagConsole.Flag1")) co_return;
    ShowSteps::Show(Flag2, "CountryFlagConsole.Flag2");
}

GLOBE_COMPONENT(CountryFlagConsole);

}  // namespace globe::app
