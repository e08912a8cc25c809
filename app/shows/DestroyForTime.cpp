/*
 * Registers the component, whose whole behaviour is the delayed Destroy in Start().
 */
#include "app/shows/DestroyForTime.h"

namespace globe::app {

GLOBE_COMPONENT(DestroyForTime);

}  // namespace globe::app
