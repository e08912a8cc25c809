/*
 * SetActive keeps one panel in the static reference single and switches its object on or off. A
 * press of the button runs Query, which hands the escaped city name to GeoConsole, and the answer
 * comes back to ShowWeather. That handler is static and passes the city on to GUIDetailWeather, so
 * it uses no state of the panel.
 */
#include "app/weather/GUIDetailQueryWeather.h"

#include "app/weather/GUIDetailWeather.h"
#include "app/weather/GeoConsole.h"
#include "app/weather/WeatherText.h"
#include "engine/core/Log.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GUIDetailQueryWeather::Bind(ClassBinder<GUIDetailQueryWeather>& b) {
    b.Field("mInputField", &GUIDetailQueryWeather::mInputField)
        .Field("ButtonQuery", &GUIDetailQueryWeather::ButtonQuery)
        .Message("Query", &GUIDetailQueryWeather::Query);
}

void GUIDetailQueryWeather::SetActive(bool i) {
    // Either value of i creates a missing panel first; false then hides it.
    if (!single) {
        GameObject* o = Instantiate("GUIDetailQueryWeather");
        auto* panel = o ? o->GetComponentInChildren<GUIDetailQueryWeather>(true) : nullptr;
        if (!panel) {
            Log::Error("the template GUIDetailQueryWeather is missing or has no query panel");
            // An object without a panel is removed again. single stays empty, so the next call
            // makes a new attempt.
            if (o) GameObject::Destroy(o);
            return;
        }
        single = panel;
    }
    single->gameObject()->SetActive(i);
}

void GUIDetailQueryWeather::Start() {
    if (auto* b = ButtonQuery.Get()) b->onClick.Add([this] { Query(); }, this);
}

void GUIDetailQueryWeather::Query() {
    auto* field = mInputField.Get();
    if (!field || field->text().empty()) return;
    GeoConsole::Get(this, WeatherText::EscapeCity(field->text()), &GUIDetailQueryWeather::ShowWeather);
    field->SetText("");
}

void GUIDetailQueryWeather::ShowWeather(std::optional<std::vector<std::string>> data) {
    if (!data || data->size() < 2) return;  // the lookup has told the user already
    // The order is swapped on purpose: the answer holds the name first, while Load takes the
    // location id first.
    GUIDetailWeather::Load((*data)[1], (*data)[0]);
}

GLOBE_COMPONENT(GUIDetailQueryWeather);

}  // namespace globe::app

// single is static and would otherwise carry over into a new engine start.
GLOBE_ON_ENGINE_START(GUIDetailQueryWeatherState) { globe::app::GUIDetailQueryWeather::single.Reset(); }
