/*
 * Runs the installed tracker initialiser at most once between engine starts.
 */
#include "app/shell/ArTrackerBoot.h"

#include "engine/core/Log.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void ArTrackerBoot::Initialize() {
    if (initialized) return;
    // Set before the initialiser runs, so a nested call to Initialize returns at once.
    initialized = true;
    Log::Debug("AR tracker initialised");
    if (initializer) initializer();
}

GLOBE_ON_ENGINE_START(ArTrackerBootState) { ArTrackerBoot::Reset(); }

}  // namespace globe::app
