#pragma once
// The rocket launch show: the map of China appears, the road rolls out, the truck brings the rocket to
// the launch tower, the tower opens ("launch"), the truck drives off and the launch itself
// (VMSScienceRocketB::RocketClick) begins.
#include "app/shows/VMSScienceRocketB.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class VMSScienceRocketA : public Component {
public:
    Ref<GameObject> ChineseShadow;
    Ref<GameObject> road;
    Ref<Transform> roadScale;
    Ref<GameObject> chinaMap;
    Ref<GameObject> launchTower;
    Ref<GameObject> rocket;
    Ref<GameObject> truck;
    Ref<VMSScienceRocketB> chineseModelsRocketContent;
    Ref<Animator> animatorLaunchTower;
    std::string NameID;

    static void Bind(ClassBinder<VMSScienceRocketA>& b);
    VMSScienceRocketA() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
};

}  // namespace globe::app
