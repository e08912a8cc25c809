/*
 * Remembers the chosen globe model and the kind of AR scene wanted, and combines them into a scene
 * name. The model is kept in PlayerPrefs, while indexOfAR returns to 0 at each engine start.
 */
#include "app/shell/DataTargetSize.h"

#include "app/shell/StringConsole.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

std::string DataTargetSize::CurrentEarthType() { return PlayerPrefs::GetString("currentEarthType", "MyNull"); }

void DataTargetSize::SetCurrentEarthType(const std::string& name) { PlayerPrefs::SetString("currentEarthType", name); }

// Looks the template up on each call, so a stored name whose template is not available counts as
// no choice.
bool DataTargetSize::IsArTargetExist() { return Resources::Exists(CurrentEarthType(), Template::Kind); }

std::string DataTargetSize::GetSceneLoadName() {
    if (!IsArTargetExist()) return "";
    switch (indexOfAR) {
        case 1: return StringConsole::SceneScienceAR;
        case 2: return StringConsole::SceneSecondaryGeography;
        default: return StringConsole::SceneMainAR;
    }
}

GLOBE_ON_ENGINE_START(DataTargetSizeState) { DataTargetSize::indexOfAR = 0; }

}  // namespace globe::app
