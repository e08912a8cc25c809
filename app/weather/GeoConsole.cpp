/*
 * Turns an escaped city name into a lookup request and its answer into a name and id pair. Get
 * builds the URL and starts IGet as a coroutine on the caller's component; IGet checks the
 * configuration, waits for the transfer, has WeatherService separate body and code, then branches
 * on the code. Each way IGet can finish calls the action once, and on a failure a toast is raised
 * before it.
 */
#include "app/weather/GeoConsole.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/weather/WeatherService.h"
#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"

namespace globe::app {

std::string GeoConsole::WeatherURL() {
    return WeatherService::EndpointUrl(WeatherService::LookupHost(), "/v2/city/lookup");
}

std::string GeoConsole::Key() { return WeatherService::Key(); }

// With a null `mb` nothing starts and the action is not called, so a caller must not wait for an
// answer then.
void GeoConsole::Get(Component* mb, const std::string& city, Action action) {
    if (!mb) return;
    mb->StartCoroutine("IGet", IGet(GetURL(city), std::move(action)));
}

std::string GeoConsole::GetURL(const std::string& cityName) {
    return WeatherURL() + "?location=" + cityName + WeatherService::KeyParameter() + "&number=1&lang=" + "zh";
}

// `url` and `action` are taken by value because the coroutine goes on after Get has returned and
// its arguments may be gone.
FrameTask GeoConsole::IGet(std::string url, Action action) {
    if (!WeatherService::Configured(WeatherService::LookupHost())) {
        co_await WaitFrame();  // fails later, as a transfer would
        GUIAlertText::Add(WeatherService::NotConfiguredToast());
        action(std::nullopt);
        co_return;
    }
    auto request = WebRequest::Get(std::move(url));
    co_await request;
    if (request.Error()) {
        GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
        action(std::nullopt);
        co_return;
    }
    auto answer = WeatherService::ReadAnswer(request, "city lookup");
    if (!answer) {
        // An answer that cannot be read ends as a failed transfer does, never in a view left waiting.
        GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
        action(std::nullopt);
        co_return;
    }
    if (answer->code == "200") {
        JsonValue first = answer->body["location"][0];
        JsonValue name = first["name"], id = first["id"];
        // The callback's vector holds the name at 0 and the id at 1, so a match lacking either
        // counts as a failure.
        if (name.IsNull() || id.IsNull()) {
            Log::Warning("city lookup: the answer has no first location with a name and an id");
            GUIAlertText::Add(std::string(WeatherService::NetworkErrorToast));
            action(std::nullopt);
            co_return;
        }
        action(std::vector<std::string>{name.AsText(), id.AsText()});
    } else if (answer->code == "204") {
        GUIAlertText::Add("未查到相关城市天气预报！");
        action(std::nullopt);
    } else {
        GUIAlertText::Add("请求错误code:" + answer->code);
        action(std::nullopt);
    }
}

}  // namespace globe::app
