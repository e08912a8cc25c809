/*
 * Creates one new effect instance per strike, parented to this object, and logs an error when none
 * results.
 */
#include "app/shows/WestAsiaLightning.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void WestAsiaLightning::Strike() {
    if (!Instantiate("Nature_LightningEffect", transform())) Log::Error("WestAsiaLightning: no template Nature_LightningEffect");
}

GLOBE_COMPONENT(WestAsiaLightning);

}  // namespace globe::app
