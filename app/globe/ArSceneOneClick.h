#pragma once
// One-click mode: an AR scene that shows its content at once, without scanning. The flag OneClick is set
// while a component of class ArSceneOneClick or OneClick exists. ArSceneOneClick also shows the AR
// camera's permanent background before its first frame; OneClick (OneClick.h) hides the camera's Bg.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class ArSceneOneClick : public Component {
public:
    static inline bool OneClick = false;

    ArSceneOneClick() { wantsUpdate = wantsLateUpdate = false; }
    static void ResetForNewEngine() { OneClick = false; }

protected:
    void Awake() override { OneClick = true; }
    void Start() override;
    void OnDestroy() override { OneClick = false; }
};

}  // namespace globe::app
