#pragma once
// The giant panda: bamboo grows, the panda walks in from `fromPoint` to `toPoint`, stands, sits down,
// eats bamboo (with its sound), and stands up again, driven by the animator's "idle", "sitdown", "eat"
// and "standup". The parts start hidden whatever the template says.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class VMSAnimalPanda : public Component {
public:
    Ref<GameObject> PandaCompilations;
    Ref<GameObject> PandaModel;
    Ref<GameObject> Bamboo;
    Ref<GameObject> Bamboo2;
    Ref<GameObject> Bamboo3;
    Ref<GameObject> CubeMask;
    Ref<Transform> toPoint;
    Ref<Transform> fromPoint;
    Ref<Transform> pandaTransform;
    Ref<Animator> animator;
    Ref<AudioSource> myAudioSource;
    std::string NameID;

    static void Bind(ClassBinder<VMSAnimalPanda>& b);
    VMSAnimalPanda() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Run();
};

}  // namespace globe::app
