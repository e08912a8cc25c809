/*
 * Runs a timed sequence as one coroutine, started by Start and ending with a call into
 * VMSScienceRocketB, which carries on in a coroutine of its own. Moves and scalings are only
 * started here, not awaited, so the waits between steps set the pace. Each step reports whether it
 * worked, and a failure ends the sequence with the earlier steps left as they are.
 */
#include "app/shows/VMSScienceRocketA.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void VMSScienceRocketA::Bind(ClassBinder<VMSScienceRocketA>& b) {
    b.Field("ChineseShadow", &VMSScienceRocketA::ChineseShadow)
        .Field("road", &VMSScienceRocketA::road)
        .Field("roadScale", &VMSScienceRocketA::roadScale)
        .Field("chinaMap", &VMSScienceRocketA::chinaMap)
        .Field("launchTower", &VMSScienceRocketA::launchTower)
        .Field("rocket", &VMSScienceRocketA::rocket)
        .Field("truck", &VMSScienceRocketA::truck)
        .Field("chineseModelsRocketContent", &VMSScienceRocketA::chineseModelsRocketContent)
        .Field("animatorLaunchTower", &VMSScienceRocketA::animatorLaunchTower)
        .Field("NameID", &VMSScienceRocketA::NameID);
}

void VMSScienceRocketA::Start() { StartCoroutine(Play()); }

FrameTask VMSScienceRocketA::Play() {
    using namespace ShowSteps;
    co_await WaitSeconds(1);
    if (!Show(chinaMap, "VMSScienceRocketA.chinaMap")) co_return;
    co_await WaitSeconds(5);
    if (!Show(road, "VMSScienceRocketA.road") || !ScaleTo(roadScale.Get(), Vector3::one, 1, "VMSScienceRocketA.roadScale"))
        co_return;
    // The truck sets off 7 s after the start (1 + 5 + 1), just as the road's 1 s scaling runs out.
    co_await WaitSeconds(1);
    if (!Show(truck, "VMSScienceRocketA.truck") ||
        !MoveTo(truck, {0.18f, 0.1328935f, -1.05f}, 2.5f, "VMSScienceRocketA.truck") ||
        !Show(launchTower, "VMSScienceRocketA.launchTower"))
        co_return;
    co_await WaitSeconds(5);
    if (!Show(rocket, "VMSScienceRocketA.rocket") || !MoveTo(rocket, Vector3::zero, 2, "VMSScienceRocketA.rocket")) co_return;
    // Shorter than the rocket's 2 s move, so "launch" is set at 13 s while the rocket is still
    // travelling until 14 s.
    co_await WaitSeconds(1);
    if (!SetParameter(animatorLaunchTower, "launch", true, "VMSScienceRocketA.animatorLaunchTower")) co_return;
    co_await WaitSeconds(2);
    // Same height as the arrival point, so the truck leaves on the level.
    if (!MoveTo(truck, {-1.73f, 0.1328935f, -1.03f}, 1.5f, "VMSScienceRocketA.truck")) co_return;
    // Outlasts the 1.5 s drive by half a second, so the truck has stopped before it is removed.
    co_await WaitSeconds(2);
    VMSScienceRocketB* launch = chineseModelsRocketContent.Get();
    if (!launch) {
        Missing("VMSScienceRocketA.chineseModelsRocketContent");
        co_return;
    }
    // Returns at once, since it only starts a coroutine; the truck therefore goes as the launch
    // begins, not after it.
    launch->RocketClick();
    Remove(truck, "VMSScienceRocketA.truck");
}

GLOBE_COMPONENT(VMSScienceRocketA);

}  // namespace globe::app
