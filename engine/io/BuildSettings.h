#pragma once
// Configuration fixed when the program is built: CMake cache variables of the same names (empty unless
// set with -D when configuring; never written into a committed file). An environment variable of that
// name, when set (even to ""), overrides the built-in value when the program runs.
#include <string>
#include <string_view>

namespace globe::BuildSettings {

// The weather service's access key. Secret: never log or show it.
inline constexpr std::string_view WeatherKey = "GLOBE_WEATHER_KEY";
// The host names of the weather service's city lookup and its forecast.
inline constexpr std::string_view WeatherLookupHost = "GLOBE_WEATHER_LOOKUP_HOST";
inline constexpr std::string_view WeatherForecastHost = "GLOBE_WEATHER_FORECAST_HOST";

// The value of a setting named above; "" for a name that is not one of them and is not in the
// environment.
std::string Get(std::string_view name);

}  // namespace globe::BuildSettings
