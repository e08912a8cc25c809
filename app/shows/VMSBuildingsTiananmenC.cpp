/*
 * Ties the parade set's fields to text names through one chained table of member pointers. It
 * touches no object: the references are only named here, and the show that uses the set reads them
 * as public fields.
 */
#include "app/shows/VMSBuildingsTiananmenC.h"

namespace globe::app {

void VMSBuildingsTiananmenC::Bind(ClassBinder<VMSBuildingsTiananmenC>& b) {
    // Names match the members letter for letter, including the lower-case start of "helicopters"
    // and "fighters"; keep text and member in step.
    b.Field("ParadeRoadRed", &VMSBuildingsTiananmenC::ParadeRoadRed)
        .Field("ParadeRoadAnimation", &VMSBuildingsTiananmenC::ParadeRoadAnimation)
        .Field("ParadeSoldiers1", &VMSBuildingsTiananmenC::ParadeSoldiers1)
        .Field("ParadeSoldiers2", &VMSBuildingsTiananmenC::ParadeSoldiers2)
        .Field("ParadeSoldiers3", &VMSBuildingsTiananmenC::ParadeSoldiers3)
        .Field("ParadeTanks1", &VMSBuildingsTiananmenC::ParadeTanks1)
        .Field("ParadeMissileCar2", &VMSBuildingsTiananmenC::ParadeMissileCar2)
        .Field("helicopters", &VMSBuildingsTiananmenC::helicopters)
        .Field("fighters", &VMSBuildingsTiananmenC::fighters)
        .Field("ParadeYanhuo2", &VMSBuildingsTiananmenC::ParadeYanhuo2)
        .Field("myAudioSourceBGM2", &VMSBuildingsTiananmenC::myAudioSourceBGM2)
        .Field("myAudioSourceFoot", &VMSBuildingsTiananmenC::myAudioSourceFoot);
}

GLOBE_COMPONENT(VMSBuildingsTiananmenC);

}  // namespace globe::app
