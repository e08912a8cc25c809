/*
 * Spins its object by a fixed step per frame, so the visible speed follows the frame rate.
 */
#include "app/textbook/_Turn_DS_L02.h"

#include "engine/core/Quaternion.h"

namespace globe::app {

void _Turn_DS_L02::Bind(ClassBinder<_Turn_DS_L02>& b) {
    b.Field("SpeedY", &_Turn_DS_L02::SpeedY).Field("SpeedZ", &_Turn_DS_L02::SpeedZ);
}

void _Turn_DS_L02::Update() {
    Transform* t = transform();
    // Multiplying on the right turns about the object's own axes.
    t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler({0, SpeedY, SpeedZ}));
}

GLOBE_COMPONENT(_Turn_DS_L02);

}  // namespace globe::app
