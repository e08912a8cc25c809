#pragma once
// The delayed-action host: one object named "Runtime", made on first use and kept across scene loads.
// It leaves the back key alone: quitting on one press would skip the entry screen's confirmation.
#include "engine/scene/GameObject.h"

#include <functional>

namespace globe::app {

class Runtime : public Component {
public:
    static Runtime* Instance();
    // Runs `action` after `timer` seconds of game time, also after the asking scene has gone.
    static void Delay(float timer, std::function<void()> action);

protected:
    void OnDestroy() override;

private:
    FrameTask Wait(float timer, std::function<void()> action);
    static inline Ref<Runtime> _instance;
};

}  // namespace globe::app
