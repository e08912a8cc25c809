#pragma once
// Turns its object each frame by SpeedY degrees about its own y axis and SpeedZ about its own z axis (an
// amount per frame, not per second).
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class _Turn_DS_L02 : public Component {
public:
    float SpeedY = 0.01f;
    float SpeedZ = 0;

    static void Bind(ClassBinder<_Turn_DS_L02>& b);

protected:
    void Update() override;
};

}  // namespace globe::app
