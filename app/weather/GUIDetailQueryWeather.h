#pragma once
// The city query panel, one at a time: a city name typed into the field is looked up with the weather
// service when the query button is pressed, and the city found opens in a new weather view. The lookup
// runs on the panel, so hiding the panel drops it. Created from the template "GUIDetailQueryWeather" the
// first time it is shown, it lives as long as its scene.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <optional>
#include <string>
#include <vector>

namespace globe::app {

class GUIDetailQueryWeather : public Component {
public:
    // The live panel, or none.
    static inline Ref<GUIDetailQueryWeather> single;
    Ref<InputField> mInputField;
    Ref<Button> ButtonQuery;

    // Shows (creating it when there is none) or hides the panel.
    static void SetActive(bool i);
    // Looks the typed city up and empties the field; an empty field sends nothing.
    void Query();
    // The lookup's answer: [name, location id] opens that city's forecast; none does nothing.
    static void ShowWeather(std::optional<std::vector<std::string>> data);

    static void Bind(ClassBinder<GUIDetailQueryWeather>& b);
    GUIDetailQueryWeather() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
};

}  // namespace globe::app
