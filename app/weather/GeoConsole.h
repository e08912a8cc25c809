#pragma once
// The weather service's city lookup: a city name typed by the user becomes the service's location id.
// Static in use: each lookup is a frame task on the component the caller passes, ended with it.
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace globe::app {

class GeoConsole {
public:
    GeoConsole() = delete;

    // Called once per lookup: [the first match's name, its location id], or none when the lookup failed
    // (the user has been told by a toast).
    using Action = std::function<void(std::optional<std::vector<std::string>>)>;

    // The city-lookup endpoint: "https://" + the configured lookup host + "/v2/city/lookup", or the
    // configured proxy's base + "/v2/city/lookup" (the key is then left out of the query).
    static std::string WeatherURL();
    // The service's access key (configured; never log or show it).
    static std::string Key();

    // Starts the lookup of `city` (URL-escaped by the caller) on `mb` and returns at once.
    static void Get(Component* mb, const std::string& city, Action action);

private:
    static std::string GetURL(const std::string& cityName);
    static FrameTask IGet(std::string url, Action action);
};

}  // namespace globe::app
