/*
 * Plays the launch as a single coroutine of about 11.5 s, begun by RocketClick, which is callable
 * directly or by its bound message name. The two animators are set going first, then parts vanish
 * at fixed times meant to fall within those animations, so changing a wait shifts every later
 * step. A missing part ends the run there, leaving what is already shown or hidden.
 */
#include "app/shows/VMSScienceRocketB.h"

#include "app/shows/ShowSteps.h"
#include "engine/render/MeshRenderer.h"

namespace globe::app {

void VMSScienceRocketB::Bind(ClassBinder<VMSScienceRocketB>& b) {
    b.Field("rocketSatelliteAnimation", &VMSScienceRocketB::rocketSatelliteAnimation)
        .Field("rocketLaunchAnimation", &VMSScienceRocketB::rocketLaunchAnimation)
        .Field("Satellite", &VMSScienceRocketB::Satellite)
        .Field("RocketPart1", &VMSScienceRocketB::RocketPart1)
        .Field("RocketPart2", &VMSScienceRocketB::RocketPart2)
        .Field("RocketPart3", &VMSScienceRocketB::RocketPart3)
        .Field("RocketPart4", &VMSScienceRocketB::RocketPart4)
        .Field("RocketPart5", &VMSScienceRocketB::RocketPart5)
        .Field("RocketLaunchEffect1", &VMSScienceRocketB::RocketLaunchEffect1)
        .Field("RocketLaunchEffect2", &VMSScienceRocketB::RocketLaunchEffect2)
        .Message("RocketClick", &VMSScienceRocketB::RocketClick);
}

void VMSScienceRocketB::RocketClick() { StartCoroutine("RocketAnimator", RocketAnimator()); }

FrameTask VMSScienceRocketB::RocketAnimator() {
    using namespace ShowSteps;
    if (!Show(RocketLaunchEffect1, "VMSScienceRocketB.RocketLaunchEffect1")) co_return;
    co_await WaitSeconds(0.5f);
    if (!Show(RocketLaunchEffect2, "VMSScienceRocketB.RocketLaunchEffect2") ||
        !SetParameter(rocketLaunchAnimation, "pose", true, "VMSScienceRocketB.rocketLaunchAnimation"))
        co_return;
    // Counting from RocketClick, the launch pose comes at 0.5 s and the satellite pose at 1.5 s.
    co_await WaitSeconds(1);
    if (!SetParameter(rocketSatelliteAnimation, "pose", true, "VMSScienceRocketB.rocketSatelliteAnimation")) co_return;
    co_await WaitSeconds(1);
    // The reference is tested before the lookup, so a missing object and a missing renderer both
    // end in the same message.
    MeshRenderer* stage3 = RocketPart3 ? RocketPart3->GetComponent<MeshRenderer>() : nullptr;
    if (!stage3) {
        Missing("VMSScienceRocketB.RocketPart3's renderer");
        co_return;
    }
    // Turns off only the drawing: unlike the other parts, this object stays active, and so do its
    // children.
    stage3->SetEnabled(false);
    co_await WaitSeconds(1);
    if (!Hide(RocketPart1, "VMSScienceRocketB.RocketPart1")) co_return;
    co_await WaitSeconds(1);
    // These two go together at 4.5 s; if the first can't be hidden, the second isn't tried.
    if (!Hide(RocketPart4, "VMSScienceRocketB.RocketPart4") || !Hide(RocketPart5, "VMSScienceRocketB.RocketPart5")) co_return;
    co_await WaitSeconds(1);
    if (!Hide(RocketPart2, "VMSScienceRocketB.RocketPart2")) co_return;
    co_await WaitSeconds(6);
    // Fetched again after the waits, because the object may have gone since its pose was set.
    Animator* launch = rocketLaunchAnimation.Get();
    if (!launch) {
        Missing("VMSScienceRocketB.rocketLaunchAnimation");
        co_return;
    }
    // Destroys the animator's whole object, not just the component, before the satellite is shown
    // in its place.
    GameObject::Destroy(launch->gameObject());
    Show(Satellite, "VMSScienceRocketB.Satellite");
}

GLOBE_COMPONENT(VMSScienceRocketB);

}  // namespace globe::app
