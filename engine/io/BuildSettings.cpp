/*
 * Looks up settings by name, with the environment taking precedence over the values compiled in.
 * Seconds builds on Get and adds strict number parsing with a fallback.
 */
#include "engine/io/BuildSettings.h"

// Written by engine/CMakeLists.txt into the build folder from the cache variables.
#include "engine/io/BuildSettingsValues.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cstdlib>

namespace globe::BuildSettings {

std::string Get(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not guarantee.
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return value;
    if (name == WeatherKey) return GLOBE_BUILT_WEATHER_KEY;
    if (name == WeatherLookupHost) return GLOBE_BUILT_WEATHER_LOOKUP_HOST;
    if (name == WeatherForecastHost) return GLOBE_BUILT_WEATHER_FORECAST_HOST;
    if (name == WeatherProxy) return GLOBE_BUILT_WEATHER_PROXY;
    if (name == WebConnectTimeout) return GLOBE_BUILT_WEB_CONNECT_TIMEOUT;
    if (name == WebTotalTimeout) return GLOBE_BUILT_WEB_TOTAL_TIMEOUT;
    if (name == WebLowSpeedTime) return GLOBE_BUILT_WEB_LOW_SPEED_TIME;
    if (name == WebPageUrl) return GLOBE_BUILT_WEB_PAGE_URL;
    if (name == ClientCompany) return GLOBE_BUILT_CLIENT_COMPANY;
    if (name == DevelopCompany) return GLOBE_BUILT_DEVELOP_COMPANY;
    return {};
}

long Seconds(std::string_view name, long fallback) {
    const std::string text = Get(name);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number above 0: "30" gives 30, while "", "0", "30s", " 30" and
    // values too large for long give the fallback.
    if (error == std::errc() && end == text.data() + text.size() && value > 0) return value;
    // The text goes into the log, so this function must not be used with WeatherKey.
    Log::Warning("{} is \"{}\", not a number of seconds; {} is used", name, text, fallback);
    return fallback;
}

}  // namespace globe::BuildSettings
