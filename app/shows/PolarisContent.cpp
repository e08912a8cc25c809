/*
 * Registers the component, which only holds its two bound references.
 */
#include "app/shows/PolarisContent.h"

namespace globe::app {

GLOBE_COMPONENT(PolarisContent);

}  // namespace globe::app
