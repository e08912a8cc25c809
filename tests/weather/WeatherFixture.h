#pragma once
// The main AR scene in the weather category, on the repository's own templates: a main AR screen with the
// category "Weather", a cities table (Beijing and London straight ahead of the camera; Beijing's location
// written with "#comma#" and spaces), weather pictures of distinct widths so a test can tell them apart,
// a made-up weather service configured through the environment and the canned transport.
#include "tests/globe/GlobeSceneFixture.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/ToastTexts.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/weather/GUIDetailWeather.h"
#include "app/weather/WeatherText.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/CannedWebTransport.h"
#include "engine/io/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace globe::app::test {

constexpr const char* WeatherView = "GUIDetailWeather(Clone)";
constexpr const char* TestKey = "made-up-view-test-key";
constexpr const char* ForecastUrl = "https://weather-forecast.test/v7/weather/3d?location=";
constexpr const char* LookupUrl = "https://weather-lookup.test/v2/city/lookup?location=";

using globe::test::ScopedSetting;

// A forecast answer of three days from `firstDate`, with today's "iconDay" and "uvIndex" as given.
inline std::string ForecastJson(const std::string& firstDate = "2026-12-25", const std::string& iconDay = "100",
                                const std::string& uvIndex = "6") {
    return R"({"code":"200","daily":[
      {"fxDate":")" + firstDate + R"(","textDay":"晴","iconDay":")" + iconDay + R"(","tempMin":"-6","tempMax":"3",
       "humidity":"35","windDirDay":"西北风","windScaleDay":"3-4","uvIndex":")" + uvIndex + R"("},
      {"fxDate":"2026-12-26","textDay":"多云","iconDay":"101","tempMin":"-5","tempMax":"4",
       "humidity":"40","windDirDay":"北风","windScaleDay":"1-3","uvIndex":"3"},
      {"fxDate":"2026-12-27","textDay":"小雨","iconDay":"305","tempMin":"0","tempMax":"6",
       "humidity":"82","windDirDay":"东南风","windScaleDay":"1-3","uvIndex":"1"}]})";
}

class WeatherTest : public GlobeSceneTest {
protected:
    WeatherTest() {
        Asset("Text_Weather.csv",
              "# Weather cities: id, Chinese name, English name, country code, kind, location\n"
              "Beijing,北京,Beijing,CN,capital, 116.41 #comma# 39.92 \n"
              "London,伦敦,London,GB,capital,-0.13#comma#51.51\n");
        Asset("Text_Language.csv",
              "# id, Chinese, English\nClose,关闭,Close\nWeatherLoading,正在查询天气……,Fetching the forecast…\n"
              "WeatherCity,输入城市名称,Type a city name\nWeatherQuery,查询天气,Forecast\n");
        for (const auto& [code, width] : IconWidths) {
            const auto png = Texture(width, 1).EncodeToPNG();
            content.Write("assets/Texture_Weather/" + std::to_string(code) + ".png", std::string(png.begin(), png.end()));
        }
        Resource("EarthConsole_Weather.json", R"({"name": "EarthConsole_Weather", "children": [
            {"name": "Beijing", "transform": {"position": [0, 0, -0.505]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButtonWeather"}],
             "children": [{"name": "Quad"}]},
            {"name": "London", "transform": {"position": [0.25, 0, -0.44]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButtonWeather"}]}]})");
        Resource("Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect", "Button6": "GoSelect/Weather"}],
          "children": [{"name": "GoSelect", "rect": {}, "children": [
            {"name": "Weather", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    }

    // The globe of the weather category, found by the tracker, with the canned transport in place.
    void EnterWeather(const std::string& locale = "zh-CN") {
        Start(locale);
        UseCannedTransport();
        Choose("Weather");
        Found();
    }
    void UseCannedTransport() {
        auto canned = std::make_unique<CannedWebTransport>();
        transport = canned.get();
        WebRequest::SetTransport(std::move(canned));
    }
    // Answers every request for a URL that starts with `prefix`.
    void Answer(std::map<std::string, WebResponse> byPrefix) {
        transport->answer = [byPrefix = std::move(byPrefix)](const std::string& url) -> std::optional<WebResponse> {
            for (const auto& [prefix, response] : byPrefix)
                if (url.starts_with(prefix)) return response;
            return std::nullopt;
        };
    }

    static std::string Forecast(const std::string& location) {
        return std::string(ForecastUrl) + location + "&key=" + TestKey + "&lang=zh";
    }
    std::string ViewText(const std::string& path) const { return TextOf(std::string(WeatherView) + "/Panel/" + path); }
    // The width of the picture a view's raw image shows; 0 without one.
    int PictureWidth(const std::string& path) const {
        GameObject* o = app->Find(std::string(WeatherView) + "/Panel/" + path);
        auto* image = o ? o->GetComponent<RawImage>() : nullptr;
        return image && image->texture ? image->texture->Width() : 0;
    }
    bool ContentShown() const {
        GameObject* o = app->Find(std::string(WeatherView) + "/Panel/GoVisible");
        return o && o->ActiveSelf();
    }
    // The messages of the toasts on screen, oldest first.
    static std::vector<std::string> Toasts() { return globe::test::ToastTexts(); }
    int Views() const {
        int n = 0;
        for (GameObject* root : Engine::Current()->Roots())
            if (root->Name() == WeatherView && !root->MarkedForDestruction()) ++n;
        return n;
    }

    static inline const std::map<int, int> IconWidths = {{100, 2}, {101, 3}, {305, 5}};

    ScopedSetting key{BuildSettings::WeatherKey, TestKey};
    ScopedSetting lookupHost{BuildSettings::WeatherLookupHost, "weather-lookup.test"};
    ScopedSetting forecastHost{BuildSettings::WeatherForecastHost, "weather-forecast.test"};
    CannedWebTransport* transport = nullptr;
};

}  // namespace globe::app::test
