/*
 * Registers DetailStandard as a component; its behaviour comes from Detail.
 */
#include "app/detail/DetailStandard.h"

namespace globe::app {

GLOBE_COMPONENT(DetailStandard);

}  // namespace globe::app
