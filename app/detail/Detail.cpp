#include "app/detail/Detail.h"

namespace globe::app {

GLOBE_COMPONENT(Detail);

}  // namespace globe::app
