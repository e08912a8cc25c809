#pragma once
// The formation of rain, or with `isSnow` of snow: water steams off the sea, clouds rise over sea and
// land, split clouds drift inland, dark clouds gather and rain falls over sea and land; in the snow
// variant the land cloud climbs higher, a "cold" caption shows for 4 s and snow replaces the land rain.
// The show hides the scene's light "light1" while it runs (it brings its own) and shows its labels from
// the template "Nature_FormationofrainUI"; without that template's label component it does not start.
// Leaving the show re-shows the light and removes the labels.
#include "app/shows/RainSceneEducationUIs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class RainSceneEducation : public Component {
public:
    Ref<GameObject> MainLight;
    Ref<GameObject> RainSceneEducationUIsBlueprint;
    Ref<RainSceneEducationUIs> asiaWindSceneUIs;
    bool isSnow = false;
    Ref<GameObject> Steam;
    Ref<GameObject> SeaCloudAnim;
    Ref<GameObject> SeaCloudIdle;
    Ref<GameObject> LandCloudAnim;
    Ref<GameObject> LandCloudIdle;
    Ref<GameObject> SplitCould1;
    Ref<GameObject> SplitCould2;
    Ref<GameObject> SplitCould3;
    Ref<GameObject> SeaDarkCloudAnim;
    Ref<GameObject> LandDarkCloudAnim;
    Ref<GameObject> SeaDarkCloud;
    Ref<GameObject> LandDarkCloud;
    Ref<GameObject> SeaRain;
    Ref<GameObject> LandRain;
    Ref<GameObject> ColdText;
    Ref<GameObject> LandSnow;
    Ref<GameObject> Sun;

    static void Bind(ClassBinder<RainSceneEducation>& b);
    RainSceneEducation() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
