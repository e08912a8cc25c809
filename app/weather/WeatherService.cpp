#include "app/weather/WeatherService.h"

#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"

namespace globe::app::WeatherService {

std::string Key() { return BuildSettings::Get(BuildSettings::WeatherKey); }
std::string LookupHost() { return BuildSettings::Get(BuildSettings::WeatherLookupHost); }
std::string ForecastHost() { return BuildSettings::Get(BuildSettings::WeatherForecastHost); }

bool KeyConfigured() {
    if (!Key().empty()) return true;
    Log::Info("no weather key is configured ({} at build time or in the environment)",
              BuildSettings::WeatherKey);
    return false;
}

std::optional<Answer> ReadAnswer(const WebRequest& request, std::string_view what) {
    auto body = JsonValue::Parse(request.Text());
    if (!body) {
        Log::Warning("{}: the answer is not JSON", what);
        return std::nullopt;
    }
    JsonValue code = (*body)["code"];
    if (code.IsNull()) {
        Log::Warning("{}: the answer has no code", what);
        return std::nullopt;
    }
    return Answer{*body, code.AsText()};
}

}  // namespace globe::app::WeatherService
