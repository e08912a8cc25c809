// The shell initialises the AR tracker before the first AR entry (ArTrackerBoot); what that means is
// making the engine's image tracker.
#include "app/shell/ArTrackerBoot.h"
#include "engine/scene/Startup.h"
#include "engine/tracking/TrackerManager.h"

namespace globe::app {

GLOBE_ON_ENGINE_START(ArTrackerInitializer) {
    ArTrackerBoot::SetInitializer([] { TrackerManager::Init(); });
}

}  // namespace globe::app
