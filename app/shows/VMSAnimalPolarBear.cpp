/*
 * Plays the bear's catch as one coroutine of about 8 seconds, using the animator, an ice instance
 * made during the run, a fish and two sounds. Run switches the collider off at its start and on
 * again at its end, and both Start and a tap lead into it.
 */
#include "app/shows/VMSAnimalPolarBear.h"

#include "app/shows/ShowSteps.h"
#include "engine/scene/Template.h"

namespace globe::app {

void VMSAnimalPolarBear::Bind(ClassBinder<VMSAnimalPolarBear>& b) {
    b.Field("myBoxCollider", &VMSAnimalPolarBear::myBoxCollider)
        .Field("animator", &VMSAnimalPolarBear::animator)
        .Field("iceHide", &VMSAnimalPolarBear::iceHide)
        .Field("Fish", &VMSAnimalPolarBear::Fish)
        .Field("HitIceAudioSource", &VMSAnimalPolarBear::HitIceAudioSource)
        .Field("BearEatSource", &VMSAnimalPolarBear::BearEatSource);
}

FrameTask VMSAnimalPolarBear::Run() {
    using namespace ShowSteps;
    Collider* collider = myBoxCollider.Get();
    if (!collider) {
        Missing("VMSAnimalPolarBear.myBoxCollider");
        co_return;
    }
    collider->SetEnabled(false);
    if (!SetParameter(animator, "pose", true, "VMSAnimalPolarBear.animator")) co_return;
    co_await WaitSeconds(3);
    GameObject* ice = Instantiate("Animal_PolarBearIce", transform());
    if (!ice) {
        Missing("VMSAnimalPolarBear: the template Animal_PolarBearIce");
        co_return;
    }
    // Clearing the local pose puts the ice at the bear's own origin, whatever pose the template
    // carries.
    ice->transform()->SetLocalPosition(Vector3::zero);
    ice->transform()->SetLocalEulerAngles(Vector3::zero);
    ice->transform()->SetLocalScale(Vector3::one);
    co_await WaitSeconds(1);
    if (!Hide(iceHide, "VMSAnimalPolarBear.iceHide") || !Play(HitIceAudioSource, "VMSAnimalPolarBear.HitIceAudioSource"))
        co_return;
    co_await WaitSeconds(1.5f);
    if (!Show(Fish, "VMSAnimalPolarBear.Fish") || !Play(BearEatSource, "VMSAnimalPolarBear.BearEatSource")) co_return;
    co_await WaitSeconds(1.5f);
    if (!Hide(Fish, "VMSAnimalPolarBear.Fish")) co_return;
    co_await WaitSeconds(1);
    // This also hides the fish if an overlapping run showed it during the last wait.
    Hide(Fish, "VMSAnimalPolarBear.Fish");
    // From here on the results are not tested, so one missing part does not keep the others from
    // being restored.
    SetParameter(animator, "pose", false, "VMSAnimalPolarBear.animator");
    // Fetched again, because the collider may have gone during the waits.
    if ((collider = myBoxCollider.Get())) collider->SetEnabled(true);
    Show(iceHide, "VMSAnimalPolarBear.iceHide");
}

GLOBE_COMPONENT(VMSAnimalPolarBear);

}  // namespace globe::app
