/*
 * Picks a template name from the one-click flag or the stored preference and instantiates it once
 * at start, so a later change to either does not replace what was created.
 */
#include "app/globe/LoadARTarget.h"

#include "app/globe/ArSceneOneClick.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Template.h"

namespace globe::app {

std::string LoadARTarget::TemplateName() {
    if (ArSceneOneClick::OneClick) return "OneClickHelp";
    return PlayerPrefs::GetString("currentEarthType", "MyNull");
}

void LoadARTarget::Start() {
    const std::string name = TemplateName();
    if (Resources::Exists(name, Template::Kind)) Instantiate(name);
}

GLOBE_COMPONENT(LoadARTarget);

}  // namespace globe::app
