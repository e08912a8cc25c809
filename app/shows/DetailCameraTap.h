#pragma once
// Taps on a detail model's collider as the detail camera sees it. The engine's collider taps ray from
// the main camera, which in the AR scenes is the AR camera and not the rig that shows the model; a show
// that reacts to taps asks this each frame as well. When the detail camera is itself the main camera
// the engine already delivers the tap, and this reports none, so no tap counts twice.
#include "engine/physics/Collider.h"

namespace globe::app {

class DetailCameraTap {
public:
    // True in the frame of a release that ends a press which began on `collider` and ends on it.
    bool Tapped(const Collider* collider);

private:
    bool pressed = false;
};

}  // namespace globe::app
