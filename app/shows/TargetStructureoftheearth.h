#pragma once
// The earth-structure model: a tap on its object's collider (through the main or the detail camera) opens the globe (the animator's "pose" on) or closes
// it again; half a second after each change the layer labels hide while the globe is open and show while
// it is closed. The labels come from the template "TargetStructureoftheearthUI" and follow
// `UIsPointWorld`; they go when the model goes. Rapid taps each apply their own value when their half
// second is over.
#include "app/shows/DetailCameraTap.h"
#include "app/shows/TargetStructureoftheearthUI.h"
#include "engine/anim/Animator.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace globe::app {

class TargetStructureoftheearth : public Component, public ColliderTapHandler {
public:
    Ref<TargetStructureoftheearthUI> SUI;
    std::vector<Ref<Transform>> UIsPointWorld;
    Ref<Animator> mAnimator;
    bool open = false;
    Ref<GameObject> GoUI;

    void OnMouseUpAsButton() override;

    static void Bind(ClassBinder<TargetStructureoftheearth>& b);
    TargetStructureoftheearth() { wantsLateUpdate = false; }

protected:
    void Start() override;
    // Taps seen through the detail camera (DetailCameraTap.h).
    void Update() override;
    void OnDestroy() override;

private:
    FrameTask ShowOrHide(bool value);
    DetailCameraTap detailTap;
};

}  // namespace globe::app
