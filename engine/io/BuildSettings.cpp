#include "engine/io/BuildSettings.h"

// Written by engine/CMakeLists.txt into the build folder from the cache variables.
#include "engine/io/BuildSettingsValues.h"

#include <cstdlib>

namespace globe::BuildSettings {

std::string Get(std::string_view name) {
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return value;
    if (name == WeatherKey) return GLOBE_BUILT_WEATHER_KEY;
    if (name == WeatherLookupHost) return GLOBE_BUILT_WEATHER_LOOKUP_HOST;
    if (name == WeatherForecastHost) return GLOBE_BUILT_WEATHER_FORECAST_HOST;
    return {};
}

}  // namespace globe::BuildSettings
