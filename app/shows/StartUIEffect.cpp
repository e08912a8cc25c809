/*
 * Registers the component; its behaviour lies wholly in the header.
 */
#include "app/shows/StartUIEffect.h"

namespace globe::app {

GLOBE_COMPONENT(StartUIEffect);

}  // namespace globe::app
