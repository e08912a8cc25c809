/*
 * Forwards this object's enabling and disabling to the query panel's static switch, holding no
 * reference to a panel.
 */
#include "app/weather/WeatherQueryHelp.h"

#include "app/weather/GUIDetailQueryWeather.h"

namespace globe::app {

void WeatherQueryHelp::OnEnable() { GUIDetailQueryWeather::SetActive(true); }

void WeatherQueryHelp::OnDisable() { GUIDetailQueryWeather::SetActive(false); }

GLOBE_COMPONENT(WeatherQueryHelp);

}  // namespace globe::app
