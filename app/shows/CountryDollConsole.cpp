/*
 * Waits in a coroutine, then shows the doll and sets its scale; a failed Show ends it before the
 * doll is dereferenced.
 */
#include "app/shows/CountryDollConsole.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void CountryDollConsole::Start() { StartCoroutine(Play()); }

FrameTask CountryDollConsole::Play() {
    co_await WaitSeconds(4.01f);
    if (!ShowSteps::Show(doll, "CountryDollConsole.doll")) co_return;
    doll->transform()->SetLocalScale(Vector3::one);
}

GLOBE_COMPONENT(CountryDollConsole);

}  // namespace globe::app
