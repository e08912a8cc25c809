#include "app/detail/DetailLayer.h"

#include "engine/scene/Layers.h"

namespace globe::app {
namespace {

// Named before any template is read, so that templates can say "layer": "Detail". Nothing is logged
// here: static initialisation runs before the log exists.
[[maybe_unused]] const bool detailLayerDefined = Layers::Define(DetailLayer, "Detail");

}  // namespace
}  // namespace globe::app
