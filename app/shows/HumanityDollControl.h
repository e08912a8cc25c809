#pragma once
// The doll of a people's model: 4 s after the model appears the doll shows at scale 0 and grows to its
// full size over 1 s. A tap on this object's collider (through the main or the detail camera) sets the
// animator's "start"; the animation event InlitialiseAnimator() clears it again.
#include "app/shows/DetailCameraTap.h"
#include "engine/anim/Animator.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class HumanityDollControl : public Component, public ColliderTapHandler {
public:
    Ref<GameObject> ChinaDoll;
    Ref<Animator> animator;

    void OnMouseUpAsButton() override;
    void InlitialiseAnimator();

    static void Bind(ClassBinder<HumanityDollControl>& b);
    HumanityDollControl() { wantsLateUpdate = false; }

protected:
    void Start() override;
    void Update() override;

private:
    FrameTask Play();
    DetailCameraTap detailTap;
};

}  // namespace globe::app
