/*
 * Ties the fields of the flag-raising set to text names, so that code holding only a name can
 * reach the matching member. Bind works on the class and not on one object: it passes member
 * pointers, reads no reference and leaves the values alone. The class has no steps of its own, so
 * whatever moves or shows these parts does so through the public fields.
 */
#include "app/shows/VMSBuildingsTiananmenB.h"

namespace globe::app {

// Each Field call returns something the next call chains on, so the table is one statement and its
// semicolon belongs after the last entry.
void VMSBuildingsTiananmenB::Bind(ClassBinder<VMSBuildingsTiananmenB>& b) {
    // The compiler checks the member pointer but not the string: after a member is renamed the old
    // text still compiles, so change the two together. Every field of the class has an entry here,
    // and a new one needs its own.
    b.Field("ComeTianAnMenBuildingCopy", &VMSBuildingsTiananmenB::ComeTianAnMenBuildingCopy)
        .Field("HoistFlagStep1", &VMSBuildingsTiananmenB::HoistFlagStep1)
        .Field("HoistFlagFlags", &VMSBuildingsTiananmenB::HoistFlagFlags)
        .Field("HoistFlagFlag1", &VMSBuildingsTiananmenB::HoistFlagFlag1)
        .Field("HoistFlagFlag2", &VMSBuildingsTiananmenB::HoistFlagFlag2)
        .Field("HoistFlagFlag2Animator", &VMSBuildingsTiananmenB::HoistFlagFlag2Animator)
        .Field("HoistFlagSoldierWalk1", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk1)
        .Field("HoistFlagSoldierWalk2", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk2)
        .Field("HoistFlagSoldierWalk3", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk3)
        .Field("HoistFlagSoldierWalk4", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk4)
        .Field("HoistFlagSoldierWalk5", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk5)
        .Field("HoistFlagSoldierWalk6", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk6)
        .Field("HoistFlagSoldierWalk1OffsetY", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk1OffsetY)
        .Field("HoistFlagSoldierWalk2OffsetY", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk2OffsetY)
        .Field("HoistFlagSoldierWalk3OffsetY", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk3OffsetY)
        .Field("HoistFlagSoldierWalk4OffsetY", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk4OffsetY)
        .Field("HoistFlagSoldierWalk5OffsetY", &VMSBuildingsTiananmenB::HoistFlagSoldierWalk5OffsetY)
        .Field("HoistFlagStep2", &VMSBuildingsTiananmenB::HoistFlagStep2)
        .Field("HoistFlagStep2TwoSoldierHoistFlag", &VMSBuildingsTiananmenB::HoistFlagStep2TwoSoldierHoistFlag)
        .Field("HoistFlagStep2FourSoldierHoistFlag", &VMSBuildingsTiananmenB::HoistFlagStep2FourSoldierHoistFlag)
        .Field("HoistFlagStep2Peoples1", &VMSBuildingsTiananmenB::HoistFlagStep2Peoples1)
        .Field("HoistFlagStep2Peoples2", &VMSBuildingsTiananmenB::HoistFlagStep2Peoples2)
        .Field("HoistFlagStep2Peoples3", &VMSBuildingsTiananmenB::HoistFlagStep2Peoples3)
        .Field("HoistFlagStep2SoldierHoistAnimator", &VMSBuildingsTiananmenB::HoistFlagStep2SoldierHoistAnimator);
}

GLOBE_COMPONENT(VMSBuildingsTiananmenB);

}  // namespace globe::app
