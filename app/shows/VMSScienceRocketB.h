#pragma once
// The rocket's launch: RocketClick() starts "RocketAnimator": the launch effects, the launch and
// satellite animations ("pose"), the stages falling away one by one, and at the end the launch
// animation's object goes and the satellite shows.
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VMSScienceRocketB : public Component {
public:
    Ref<Animator> rocketSatelliteAnimation;
    Ref<Animator> rocketLaunchAnimation;
    Ref<GameObject> Satellite;
    Ref<GameObject> RocketPart1;
    Ref<GameObject> RocketPart2;
    Ref<GameObject> RocketPart3;
    Ref<GameObject> RocketPart4;
    Ref<GameObject> RocketPart5;
    Ref<GameObject> RocketLaunchEffect1;
    Ref<GameObject> RocketLaunchEffect2;

    void RocketClick();

    static void Bind(ClassBinder<VMSScienceRocketB>& b);
    VMSScienceRocketB() { wantsUpdate = wantsLateUpdate = false; }

private:
    FrameTask RocketAnimator();
};

}  // namespace globe::app
