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
// The base URL of a weather proxy that adds the key on its side ("http://127.0.0.1:8081/weather", or a
// path of the page's own site such as "/weather" in a browser). When set, requests go to it without a
// key, so a build that ships to browsers carries none.
inline constexpr std::string_view WeatherProxy = "GLOBE_WEATHER_PROXY";
// Time-outs of web requests, in whole seconds: to connect (TLS handshake included), in all, and how long
// an answer may stall below a byte a second.
inline constexpr std::string_view WebConnectTimeout = "GLOBE_WEB_CONNECT_TIMEOUT";
inline constexpr std::string_view WebTotalTimeout = "GLOBE_WEB_TOTAL_TIMEOUT";
inline constexpr std::string_view WebLowSpeedTime = "GLOBE_WEB_LOW_SPEED_TIME";

// The app's web page, opened from the settings screen.
inline constexpr std::string_view WebPageUrl = "GLOBE_WEB_PAGE_URL";
// The company that offers the app and the developer company; the privacy policy shows the first in place
// of the second.
inline constexpr std::string_view ClientCompany = "GLOBE_CLIENT_COMPANY";
inline constexpr std::string_view DevelopCompany = "GLOBE_DEVELOP_COMPANY";

// The value of a setting named above; "" for a name that is not one of them and is not in the
// environment.
std::string Get(std::string_view name);
// A setting read as a whole number of seconds; `fallback` (with a warning) when it is not one above 0.
long Seconds(std::string_view name, long fallback);

}  // namespace globe::BuildSettings
