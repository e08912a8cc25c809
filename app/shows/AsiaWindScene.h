#pragma once
// The Asian monsoon: the Sun's animators play their "pose", then labels appear over the model's label
// points, the captions become the high- and low-pressure names in the UI language, the cold and warm air
// arrows show, then their routes, and at the end the wind effect blows and the windmill turns. The show
// hides the scene's light "light1" while it runs and shows its labels from the template "Nature_Wind";
// without that template's label component it does not start. Leaving it re-shows the light and removes
// the labels.
#include "app/shows/AsiaWindSceneUIs.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace globe::app {

class AsiaWindScene : public Component {
public:
    Ref<GameObject> WindLights;  // not used
    Ref<GameObject> AsiaWindSceneUIsBlueprint;
    Ref<AsiaWindSceneUIs> _asiaWindSceneUIs;
    Ref<Animator> SunAnimator;
    Ref<Animator> SunLightAnimator;
    Ref<GameObject> MainLight;
    std::vector<Ref<Transform>> TextPoint;
    Ref<GameObject> WindEff;
    Ref<GameObject> ArrowsCold;
    Ref<GameObject> ArrowsHot;
    Ref<GameObject> ArrowsColdRoute;
    Ref<GameObject> ArrowsHotRoute;
    Ref<Animator> FengChe;
    std::string gaoqiya;
    std::string diqiya;

    static void Bind(ClassBinder<AsiaWindScene>& b);
    AsiaWindScene() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    FrameTask Play();
    void ShowPoints(bool shown);
};

}  // namespace globe::app
