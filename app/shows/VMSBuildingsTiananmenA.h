#pragma once
// The flag-raising and parade show at Tiananmen: the land map, the rostrum, trees and birds appear;
// the flag-raising set ("Building_tiananmenrostrumB") replaces the rostrum, the guard of honour marches
// in and raises the flag; at 19.7 s the parade set ("Building_tiananmenrostrumC") replaces it, with its
// music, and soldiers, tanks, missile carriers, helicopters and fighters pass, ending with fireworks and
// the end of the music at 57.9 s. The timeline is the frame task "PlayTianAnMenAnimator".
#include "app/shows/VMSBuildingsTiananmenB.h"
#include "app/shows/VMSBuildingsTiananmenC.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VMSBuildingsTiananmenA : public Component {
public:
    Ref<GameObject> ChineseShadow;
    Ref<GameObject> ComeLandMap;
    Ref<GameObject> ComeTianAnMenBuilding;
    Ref<GameObject> ComeTrees;
    Ref<GameObject> ComeBirds;
    Ref<GameObject> ComeYanhuo;
    Ref<AudioSource> myAudioSourceBGM1;
    Ref<GameObject> ModelsHoistFlag;
    Ref<VMSBuildingsTiananmenB> myChineseBuildingsModelsHoistFlag;
    Ref<GameObject> ModelsParade;
    Ref<VMSBuildingsTiananmenC> myChineseBuildingsModelsParade;

    static void Bind(ClassBinder<VMSBuildingsTiananmenA>& b);
    VMSBuildingsTiananmenA() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask PlayTianAnMenAnimator();
    // Moves `trans` by `offset` over `time` seconds, then destroys its object.
    FrameTask ParadeSoldiersWalk(Ref<Transform> trans, Vector3 offset, float time);
    // A soldier's step: 1.2 s, up by 0.02 over 0.5 s, and with `i` back down over 0.5 s.
    FrameTask HoistFlagOffsetY(Ref<Transform> trans, bool i);
    // Creates the template under this object at its origin; null (logged) when it has no `T`.
    template <class T>
    T* CreateSet(const char* templateName, Ref<GameObject>& instance);
    // Starts ParadeSoldiersWalk for a part; false when the part is missing.
    bool Walk(const Ref<GameObject>& part, Vector3 offset, float time, const char* what);
};

}  // namespace globe::app
