/*
 * Fetches a three-day forecast and passes its "daily" value to the callback. Get starts IGet on
 * the caller's component, and IGet goes through configuration, transfer, parsing and the answer's
 * code in that order, stopping at the first that fails. A failure raises its toast and then calls
 * the action with false and a null value, so the callback can rely on the user having been told.
 */
#include "app/weather/WeatherConsole.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/weather/WeatherService.h"
#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"

namespace globe::app {

std::string WeatherConsole::URL() {
    return WeatherService::EndpointUrl(WeatherService::ForecastHost(), "/v7/weather/3d");
}

std::string WeatherConsole::KEY() { return WeatherService::Key(); }

// A null `mb` starts nothing and leaves the action uncalled.
void WeatherConsole::Get(Component* mb, const std::string& locationID, Action action) {
    if (!mb) return;
    mb->StartCoroutine("IGet", IGet(GetURL(locationID), std::move(action)));
}

std::string WeatherConsole::GetURL(const std::string& LocationID) {
    // The key parameter brings its own "&" and may be empty, so it has to follow the first
    // parameter.
    return URL() + "?location=" + LocationID + WeatherService::KeyParameter() + "&lang=" + "zh";
}

FrameTask WeatherConsole::IGet(std::string url, Action action) {
    if (!WeatherService::Configured(WeatherService::ForecastHost())) {
        co_await WaitFrame();  // fails later, as a transfer would
        GUIAlertText::Add(WeatherService::NotConfiguredToast());
        action(false, JsonValue());
        co_return;
    }
    auto request = WebRequest::Get(std::move(url));
    co_await request;
    if (request.Error()) {
        GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
        action(false, JsonValue());
        co_return;
    }
    auto answer = WeatherService::ReadAnswer(request, "forecast");
    if (!answer) {
        // An answer that cannot be read ends as a failed transfer does, never in a view left waiting.
        GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
        action(false, JsonValue());
        co_return;
    }
    if (answer->code == "200") {
        // Checked before success is reported, so that true is not passed on for an answer without
        // a "daily" entry.
        if (!answer->body.Has("daily")) {
            Log::Warning("forecast: the answer has no daily forecast");
            GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
            action(false, JsonValue());
            co_return;
        }
        action(true, answer->body["daily"]);
    } else if (answer->code == "204") {
        GUIAlertText::Add("未查到相关城市天气预报");
        action(false, JsonValue());
    } else {
        GUIAlertText::Add("查询失败！" + answer->code);
        action(false, JsonValue());
    }
}

}  // namespace globe::app
