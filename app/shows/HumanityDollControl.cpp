/*
 * Runs a timed entrance in a coroutine and, independently of it, answers taps by setting an
 * animator flag. The engine calls OnMouseUpAsButton() for taps through the main camera, and
 * Update() sends those through the detail camera to the same method.
 */
#include "app/shows/HumanityDollControl.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void HumanityDollControl::Bind(ClassBinder<HumanityDollControl>& b) {
    b.Field("ChinaDoll", &HumanityDollControl::ChinaDoll)
        .Field("animator", &HumanityDollControl::animator)
        .Message("InlitialiseAnimator", &HumanityDollControl::InlitialiseAnimator);
}

void HumanityDollControl::Start() { StartCoroutine(Play()); }

FrameTask HumanityDollControl::Play() {
    co_await WaitSeconds(4);
    if (!ShowSteps::Show(ChinaDoll, "HumanityDollControl.ChinaDoll")) co_return;
    Transform* doll = ChinaDoll->transform();
    // Set before the growth starts, since ScaleTo is given only the target and the duration.
    doll->SetLocalScale(Vector3::zero);
    ShowSteps::ScaleTo(doll, Vector3::one, 1, "HumanityDollControl.ChinaDoll");
}

void HumanityDollControl::Update() {
    if (detailTap.Tapped(GetComponent<Collider>())) OnMouseUpAsButton();
}

// Further taps before InlitialiseAnimator() clears the flag only set it again.
void HumanityDollControl::OnMouseUpAsButton() { ShowSteps::SetParameter(animator, "start", true, "HumanityDollControl.animator"); }

void HumanityDollControl::InlitialiseAnimator() {
    ShowSteps::SetParameter(animator, "start", false, "HumanityDollControl.animator");
}

GLOBE_COMPONENT(HumanityDollControl);

}  // namespace globe::app
