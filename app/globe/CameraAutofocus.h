#pragma once
// Keeps the camera in focus: with AutoFocus on, a focus cycle every 2 seconds of game time whatever the
// touches; with it off, one focus cycle each time the first finger is lifted (tap to focus). A cycle asks
// for trigger-auto focus, waits a second, then asks for continuous-auto and falls back to normal when the
// camera refuses. Without an image tracker the cycle asks nothing.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class CameraAutofocus : public Component {
public:
    bool AutoFocus = true;
    float myTime = 0;

    static void Bind(ClassBinder<CameraAutofocus>& b);

protected:
    void Update() override;

private:
    FrameTask FocusCycle();
};

}  // namespace globe::app
