#pragma once
// A city's icon on the weather globe: before its first frame it puts a name label ("IconButtonWeather",
// which brings the pin) under itself, labelled from column 1 (Chinese) or 2 (English) of its row in
// "Text_Weather.csv", removes a child named "Quad" and follows every language switch. A tap on its
// collider opens the city's forecast unless the pointer is on the UI.
#include "app/content/language/LanguageType.h"
#include "engine/core/Task.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace globe::app {

class AddIconButtonWeather : public Component, public ColliderTapHandler {
public:
    // The city id: the icon's object name.
    std::string ID;
    // Writes the label's text.
    std::function<void(std::string)> SetName;

    void UpdateName(LanguageType lang);
    // Shows the name for `lang` once its row has loaded; a missing row keeps the label as it is.
    Task<> Set(LanguageType lang);
    void OnMouseUpAsButton() override;

    AddIconButtonWeather() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
};

}  // namespace globe::app
