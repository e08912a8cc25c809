/*
 * Starts a move and an independent wait together; with `time` 3, "anim" is set 2 s before the move
 * ends.
 */
#include "app/shows/WalkStop24Term.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void WalkStop24Term::Start() { StartCoroutine(Walk()); }

FrameTask WalkStop24Term::Walk() {
    ShowSteps::MoveTo(transform(), point, 5, "WalkStop24Term");
    co_await WaitSeconds(time);
    ShowSteps::SetParameter(animator, "anim", true, "WalkStop24Term.animator");
}

GLOBE_COMPONENT(WalkStop24Term);

}  // namespace globe::app
