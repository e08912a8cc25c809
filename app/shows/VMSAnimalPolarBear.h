#pragma once
// The polar bear: it rears up ("pose"), breaks the ice (an instance of "Animal_PolarBearIce" placed
// under it, the ice part hidden, a cracking sound), catches and eats a fish, and settles back. It runs
// before its first frame and on each tap of its collider; the collider is off while a run goes on, and
// a run started otherwise (also during another) plays on its own. Taps count through the main or the
// detail camera (DetailCameraTap.h).
#include "app/shows/DetailCameraTap.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VMSAnimalPolarBear : public Component, public ColliderTapHandler {
public:
    Ref<Collider> myBoxCollider;
    Ref<Animator> animator;
    Ref<GameObject> iceHide;
    Ref<GameObject> Fish;
    Ref<AudioSource> HitIceAudioSource;
    Ref<AudioSource> BearEatSource;

    void OnMouseUpAsButton() override { StartCoroutine(Run()); }

    static void Bind(ClassBinder<VMSAnimalPolarBear>& b);
    VMSAnimalPolarBear() { wantsLateUpdate = false; }

protected:
    void Start() override { StartCoroutine(Run()); }
    void Update() override {
        if (detailTap.Tapped(myBoxCollider.Get())) OnMouseUpAsButton();
    }

private:
    FrameTask Run();
    DetailCameraTap detailTap;
};

}  // namespace globe::app
