/*
 * Declares a plain holder of references to objects, transforms and animators, which other code
 * reads directly because the fields are public. The constructor turns off both per-frame calls, so
 * the component costs nothing while it waits to be used.
 */
#pragma once
// The parts of the flag-raising set (template "Building_tiananmenrostrumB"), used by the flag-raising
// and parade show (VMSBuildingsTiananmenA); no behaviour of its own.
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VMSBuildingsTiananmenB : public Component {
public:
    Ref<GameObject> ComeTianAnMenBuildingCopy;
    Ref<GameObject> HoistFlagStep1;
    Ref<GameObject> HoistFlagFlags;
    Ref<GameObject> HoistFlagFlag1;
    Ref<GameObject> HoistFlagFlag2;
    // Typed as Animator and not GameObject, so a parameter can be set on it without a component
    // lookup.
    Ref<Animator> HoistFlagFlag2Animator;
    Ref<Transform> HoistFlagSoldierWalk1;
    Ref<Transform> HoistFlagSoldierWalk2;
    Ref<Transform> HoistFlagSoldierWalk3;
    Ref<Transform> HoistFlagSoldierWalk4;
    Ref<Transform> HoistFlagSoldierWalk5;
    Ref<Transform> HoistFlagSoldierWalk6;
    // The walkers' OffsetY transforms stop at 5 while the walks go to 6, so don't pair them by
    // number beyond the fifth.
    Ref<Transform> HoistFlagSoldierWalk1OffsetY;
    Ref<Transform> HoistFlagSoldierWalk2OffsetY;
    Ref<Transform> HoistFlagSoldierWalk3OffsetY;
    Ref<Transform> HoistFlagSoldierWalk4OffsetY;
    Ref<Transform> HoistFlagSoldierWalk5OffsetY;
    Ref<GameObject> HoistFlagStep2;
    Ref<GameObject> HoistFlagStep2TwoSoldierHoistFlag;
    Ref<GameObject> HoistFlagStep2FourSoldierHoistFlag;
    Ref<GameObject> HoistFlagStep2Peoples1;
    Ref<GameObject> HoistFlagStep2Peoples2;
    Ref<GameObject> HoistFlagStep2Peoples3;
    Ref<Animator> HoistFlagStep2SoldierHoistAnimator;

    static void Bind(ClassBinder<VMSBuildingsTiananmenB>& b);
    VMSBuildingsTiananmenB() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
