#pragma once
// The parts of the parade set (template "Building_tiananmenrostrumC"), used by the flag-raising and
// parade show (VMSBuildingsTiananmenA); no behaviour of its own.
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VMSBuildingsTiananmenC : public Component {
public:
    Ref<GameObject> ParadeRoadRed;
    Ref<GameObject> ParadeRoadAnimation;
    Ref<GameObject> ParadeSoldiers1;
    Ref<GameObject> ParadeSoldiers2;
    Ref<GameObject> ParadeSoldiers3;
    Ref<GameObject> ParadeTanks1;
    Ref<GameObject> ParadeMissileCar2;
    Ref<GameObject> helicopters;
    Ref<GameObject> fighters;
    Ref<GameObject> ParadeYanhuo2;
    Ref<AudioSource> myAudioSourceBGM2;
    Ref<AudioSource> myAudioSourceFoot;

    static void Bind(ClassBinder<VMSBuildingsTiananmenC>& b);
    VMSBuildingsTiananmenC() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
