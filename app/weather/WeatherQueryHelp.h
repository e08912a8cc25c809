#pragma once
// Marks the UI object that carries the city query panel: the panel is shown while this object is shown
// and hidden while it is hidden.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class WeatherQueryHelp : public Component {
public:
    WeatherQueryHelp() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace globe::app
