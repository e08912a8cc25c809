#pragma once
// The device back button: a process-wide listener that calls the current handler (at most one) when
// Escape (the back button) or Home is released.
#include "engine/scene/GameObject.h"

#include <functional>

namespace globe::app {

class DeviceBackButtonListener : public Component {
public:
    static inline std::function<void()> BackButtonClick;
    // Start-up: makes the listener object, kept across scene loads.
    static void Init();

protected:
    void Update() override;
};

}  // namespace globe::app
