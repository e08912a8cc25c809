#pragma once
// The other one-click marker: sets the one-click flag while it exists and, at the end of its first frame,
// hides the AR camera's Bg.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class OneClick : public Component {
public:
    OneClick() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    FrameTask HideBgAtEndOfFrame();
};

}  // namespace globe::app
