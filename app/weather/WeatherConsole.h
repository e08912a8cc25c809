#pragma once
// The weather service's three-day forecast for a location id or location value.
// Static in use: each request is a frame task on the component the caller passes, ended with it.
#include "engine/io/JsonValue.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace globe::app {

class WeatherConsole {
public:
    WeatherConsole() = delete;

    // Called once per request: (true, the answer's "daily" array, one object a day from today) or
    // (false, a null value) when the request failed (the user has been told by a toast).
    using Action = std::function<void(bool, JsonValue)>;

    // The forecast endpoint: "https://" + the configured forecast host + "/v7/weather/3d", or the
    // configured proxy's base + "/v7/weather/3d" (the key is then left out of the query).
    static std::string URL();
    // The service's access key, the same as GeoConsole's (configured; never log or show it).
    static std::string KEY();

    // Starts the forecast request for `locationID` on `mb` and returns at once.
    static void Get(Component* mb, const std::string& locationID, Action action);

private:
    static std::string GetURL(const std::string& LocationID);
    static FrameTask IGet(std::string url, Action action);
};

}  // namespace globe::app
