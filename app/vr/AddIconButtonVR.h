#pragma once
// A panorama's icon on the globe: before its first frame it puts a name label ("IconButtonVR") under
// itself, labelled from column 1 (Chinese) or 2 (English) of its row in "Text_<category>.csv" (one
// table for both languages, the category being the one current then), switches off a mesh renderer of
// its own, and follows every language switch. A tap on its collider opens the panorama of its name
// unless the pointer is on the UI.
#include "app/content/language/LanguageType.h"
#include "engine/core/Task.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace globe::app {

class AddIconButtonVR : public Component, public ColliderTapHandler {
public:
    // The panorama id: the icon's object name.
    std::string ID;
    // Writes the label's text.
    std::function<void(std::string)> SetName;
    // The labels' table, fixed before the first frame.
    std::string dataPath;

    void UpdateName(LanguageType lang);
    // Shows the name for `lang` once its row has loaded; a missing row keeps the label as it is.
    Task<> Set(LanguageType lang);
    void OnMouseUpAsButton() override;

    AddIconButtonVR() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
};

}  // namespace globe::app
