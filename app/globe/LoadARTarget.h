#pragma once
// Before its first frame: creates the AR target set-up, the template "OneClickHelp" in one-click mode,
// otherwise the one named by the stored globe model choice ("currentEarthType", default "MyNull").
// Nothing is created when that template does not exist.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class LoadARTarget : public Component {
public:
    LoadARTarget() { wantsUpdate = wantsLateUpdate = false; }
    // The template this scene would create now.
    static std::string TemplateName();

protected:
    void Start() override;
};

}  // namespace globe::app
