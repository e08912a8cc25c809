#pragma once
// A city's three-day forecast: today's conditions (city, weather text and picture, date, weekday,
// temperature range, humidity, ultraviolet level) and one row each for today, tomorrow and the day
// after. Opened from a weather icon through the detail factory, its city comes from "Text_Weather.csv"
// (the name in the UI language, the location value of column 5); opened for a looked-up city with Load,
// over whatever is shown. The forecast request runs on the view, so closing the view drops it.
//
// The composed texts (weekdays, humidity, ultraviolet) are Chinese in both languages; the service's texts
// and dates are shown as they come. Pictures are "Texture_Weather/" + icon code + ".png", loaded top down,
// each block's texts set once its picture is in; an icon code or date that cannot be read stops the fill.
#include "app/detail/GUIDetail.h"
#include "engine/core/Task.h"
#include "engine/io/JsonValue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>

namespace globe {
class Texture;
}

namespace globe::app {

class GUIDetailWeather : public GUIDetail {
public:
    Ref<GameObject> GoVisible;  // shown once a forecast has arrived
    Ref<Button> ButtonClose;
    Ref<Text> TextNameCity;
    Ref<Text> TextTempNow;  // today's ultraviolet line
    Ref<Text> TextWeatherTextNow;
    Ref<Text> TextDataNow;
    Ref<Text> TexWeekNow;
    Ref<Text> TexTempMinMaxNow;
    Ref<Text> TexHumidityNow;
    Ref<RawImage> RawImageWeatherIconNow;
    Ref<Text> TextWeekTo;
    Ref<Text> TextWeatherTextTo;
    Ref<Text> TextTempTo;
    Ref<Text> TextWindTo;
    Ref<Text> TextHumidityTo;
    Ref<Text> TextDataTo;
    Ref<RawImage> RawImageWeatherIconTo;
    Ref<Text> TextWeekTom;
    Ref<RawImage> RawImageWeatherIconTom;
    Ref<Text> TextWeatherTextTom;
    Ref<Text> TextTempTom;
    Ref<Text> TextWindTom;
    Ref<Text> TextHumidityTom;
    Ref<Text> TextDataTom;
    Ref<Text> TextWeekATom;
    Ref<RawImage> RawImageWeatherIconATom;
    Ref<Text> TextWeatherTextATom;
    Ref<Text> TextTempATom;
    Ref<Text> TextWindATom;
    Ref<Text> TextHumidityATom;
    Ref<Text> TextDataATom;
    // The city name shown; set before the forecast arrives.
    std::string CityName;

    const std::array<std::string, 7> week{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    const std::string humidity = "湿度";
    const std::string uvTitle = "紫外线强度:";

    // Opens a new view for a looked-up city (location id `locationID`, shown as `city`) and requests its
    // forecast; with no network a toast says so and nothing opens.
    static void Load(const std::string& locationID, const std::string& city);
    // The forecast's answer: fills the view from the "daily" array, or fires the close button's click
    // when the request failed.
    void Set(bool success, JsonValue jd);
    // The weekday name of `day`, 0 (Sunday) to 13.
    const std::string& GetWeek(int day) const;
    // The picture of an icon code.
    static Task<std::shared_ptr<Texture>> GetIcon(int code);
    // Destroys the view.
    void Close();

    static void Bind(ClassBinder<GUIDetailWeather>& b);
    GUIDetailWeather() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;

private:
    Task<> Set(std::string key);
    static Task<> Fill(Ref<GUIDetailWeather> self, JsonValue jd);
    void RequestForecast(const std::string& location);
    void PressClose();

    bool closeWired = false;  // Close joined the close button
    bool closing = false;
};

}  // namespace globe::app
