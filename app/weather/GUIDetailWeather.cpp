/*
 * A view is opened in one of two ways: Create takes an item id and reads the location and city
 * name from its row, while Load is given both directly. Both paths store CityName and then call
 * RequestForecast, whose answer arrives in Set(success, jd). That either closes the view or makes
 * it visible and starts Fill, which writes the labels and waits for the pictures in between. Since
 * the view can close during a wait, the asynchronous steps hold a Ref and look the view up again
 * before they touch it.
 */
#include "app/weather/GUIDetailWeather.h"

#include "app/content/DataDefine.h"
#include "app/content/ItemId.h"
#include "app/content/ReadFile.h"
#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailNarration.h"
#include "app/detail/DetailRow.h"
#include "app/globe/ArCamera.h"
#include "app/weather/WeatherConsole.h"
#include "app/weather/WeatherText.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"

namespace globe::app {
namespace {

constexpr const char* NoNetworkToast = "网络异常！无法查询天气！";

bool NetworkReachable() { return Application::InternetReachability() != NetworkReachability::NotReachable; }

std::string Value(const JsonValue& day, const char* member) { return day[member].AsText(); }

// A tempMin of 12 and a tempMax of 20 give "12℃~20℃".
std::string TempRange(const JsonValue& day) { return Value(day, "tempMin") + "℃~" + Value(day, "tempMax") + "℃"; }

// Direction and scale are joined without a separator.
std::string Wind(const JsonValue& day) { return Value(day, "windDirDay") + Value(day, "windScaleDay"); }

// The labels of one forecast row.
struct DayRow {
    // Pointers to members name a label without a view, so one constant table serves any view; Fill
    // applies them with view->*row.week.
    Ref<Text> GUIDetailWeather::*week;
    Ref<RawImage> GUIDetailWeather::*icon;
    Ref<Text> GUIDetailWeather::*weatherText;
    Ref<Text> GUIDetailWeather::*temp;
    Ref<Text> GUIDetailWeather::*wind;
    Ref<Text> GUIDetailWeather::*humidity;
    Ref<Text> GUIDetailWeather::*date;
};

using V = GUIDetailWeather;
// Rows[i] shows forecast day i, so the order here is the order of the days. Inside a row the
// entries must follow DayRow's fields: two swapped text labels have the same type and would still
// compile.
constexpr DayRow Rows[] = {
    {&V::TextWeekTo, &V::RawImageWeatherIconTo, &V::TextWeatherTextTo, &V::TextTempTo, &V::TextWindTo,
     &V::TextHumidityTo, &V::TextDataTo},
    {&V::TextWeekTom, &V::RawImageWeatherIconTom, &V::TextWeatherTextTom, &V::TextTempTom, &V::TextWindTom,
     &V::TextHumidityTom, &V::TextDataTom},
    {&V::TextWeekATom, &V::RawImageWeatherIconATom, &V::TextWeatherTextATom, &V::TextTempATom, &V::TextWindATom,
     &V::TextHumidityATom, &V::TextDataATom},
};

// The picture of `day`'s "iconDay"; fails when that is not a whole number.
Task<std::shared_ptr<Texture>> DayIcon(JsonValue day) {
    const std::string code = Value(day, "iconDay");
    const std::optional<int> n = WeatherText::WholeNumber(code);
    // The dereference below relies on FailTask not returning. A failed icon also ends the Fill
    // that waits for it, so the labels after that picture keep their text.
    if (!n) FailTask("weather: the icon code \"" + code + "\" is not a whole number");
    co_return co_await GUIDetailWeather::GetIcon(*n);
}

void SetPicture(const Ref<RawImage>& image, std::shared_ptr<Texture> texture) {
    if (auto* i = image.Get()) i->texture = std::move(texture);
}

}  // namespace

void GUIDetailWeather::Bind(ClassBinder<GUIDetailWeather>& b) {
    using C = GUIDetailWeather;
    b.Field("GoVisible", &C::GoVisible)
        .Field("ButtonClose", &C::ButtonClose)
        .Field("TextNameCity", &C::TextNameCity)
        .Field("TextTempNow", &C::TextTempNow)
        .Field("TextWeatherTextNow", &C::TextWeatherTextNow)
        .Field("TextDataNow", &C::TextDataNow)
        .Field("TexWeekNow", &C::TexWeekNow)
        .Field("TexTempMinMaxNow", &C::TexTempMinMaxNow)
        .Field("TexHumidityNow", &C::TexHumidityNow)
        .Field("RawImageWeatherIconNow", &C::RawImageWeatherIconNow)
        .Field("TextWeekTo", &C::TextWeekTo)
        .Field("TextWeatherTextTo", &C::TextWeatherTextTo)
        .Field("TextTempTo", &C::TextTempTo)
        .Field("TextWindTo", &C::TextWindTo)
        .Field("TextHumidityTo", &C::TextHumidityTo)
        .Field("TextDataTo", &C::TextDataTo)
        .Field("RawImageWeatherIconTo", &C::RawImageWeatherIconTo)
        .Field("TextWeekTom", &C::TextWeekTom)
        .Field("RawImageWeatherIconTom", &C::RawImageWeatherIconTom)
        .Field("TextWeatherTextTom", &C::TextWeatherTextTom)
        .Field("TextTempTom", &C::TextTempTom)
        .Field("TextWindTom", &C::TextWindTom)
        .Field("TextHumidityTom", &C::TextHumidityTom)
        .Field("TextDataTom", &C::TextDataTom)
        .Field("TextWeekATom", &C::TextWeekATom)
        .Field("RawImageWeatherIconATom", &C::RawImageWeatherIconATom)
        .Field("TextWeatherTextATom", &C::TextWeatherTextATom)
        .Field("TextTempATom", &C::TextTempATom)
        .Field("TextWindATom", &C::TextWindATom)
        .Field("TextHumidityATom", &C::TextHumidityATom)
        .Field("TextDataATom", &C::TextDataATom)
        .Message("Close", &C::Close);
}

void GUIDetailWeather::Create(GameObject*, const std::string& id, std::function<void()> close) {
    // Wired before the row loads, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) {
        // Held by shared pointer, so that copies of the handler share one flag. A second press
        // before the object is gone then does nothing, and the caller's action runs once.
        auto ran = std::make_shared<bool>(false);
        b->onClick.Add([this, ran, close = std::move(close)] {
            if (*ran) return;
            *ran = true;
            if (close) close();
            GameObject::Destroy(gameObject());
            ArCamera::SetBg(false);
        }, this);
    }
    Set(WithoutClone(id));
}

// Works on its own copy of the key, since the caller's string may be gone before the row arrives.
Task<> GUIDetailWeather::Set(std::string key) {
    Ref<GUIDetailWeather> self(this);
    ContentTable::Row row = co_await DataDefine::GetData(std::move(key), "Text_Weather.csv");
    GUIDetailWeather* view = OpenView(self);
    if (!view) co_return;  // closed while the row was loading
    // Column 5 holds the location for the weather request; the city name sits in the column of the
    // language's number plus one.
    const std::string location = WeatherText::LocationValue(Column(row, 5));
    const std::string city = Column(row, static_cast<size_t>(Language::Get()) + 1);
    // Checked after the row has loaded, so it reflects the network at the moment of the request.
    if (NetworkReachable()) {
        // Set before the request because Fill reads it when the answer is in.
        view->CityName = city;
        view->RequestForecast(location);
    } else {
        GUIAlertText::Add(NoNetworkToast);
        // Leaves through the button, so that the handler wired in Create runs the caller's action
        // just as a press by the user would.
        view->PressClose();
    }
}

void GUIDetailWeather::Load(const std::string& locationID, const std::string& city) {
    // Checked before anything is created, so without a network there is just the message and no
    // view to remove.
    if (!NetworkReachable()) {
        GUIAlertText::Add(NoNetworkToast);
        return;
    }
    GameObject* o = Instantiate("GUIDetailWeather");
    auto* view = o ? o->GetComponentInChildren<GUIDetailWeather>(true) : nullptr;
    if (!view) {
        Log::Error("the view template GUIDetailWeather is missing or has no weather view");
        // An object without a weather view would otherwise stay in the scene with nothing to
        // control it.
        if (o) GameObject::Destroy(o);
        return;
    }
    view->CityName = city;
    view->RequestForecast(locationID);
}

void GUIDetailWeather::RequestForecast(const std::string& location) {
    Ref<GUIDetailWeather> self(this);
    // The callback captures a Ref instead of this: an answer that comes after the view has closed
    // finds no view and is dropped.
    WeatherConsole::Get(this, location, [self](bool success, JsonValue jd) {
        if (auto* view = OpenView(self)) view->Set(success, std::move(jd));
    });
}

void GUIDetailWeather::PressClose() {
    if (auto* b = ButtonClose.Get()) b->Press();
}

void GUIDetailWeather::Set(bool success, JsonValue jd) {
    if (!success) {
        PressClose();
        return;
    }
    // A view opened by Load never went through Create, so its button gets a close handler here.
    // closeWired keeps a further answer from adding a second one.
    if (auto* b = ButtonClose.Get(); b && !closeWired) {
        closeWired = true;
        b->onClick.Add([this] { Close(); }, this);
    }
    // Shown before Fill starts, so the labels and pictures appear one by one as they become ready.
    if (auto* o = GoVisible.Get()) o->SetActive(true);
    Fill(Ref<GUIDetailWeather>(this), std::move(jd));
}

// Takes the forecast by value, because the coroutine goes on using it after its caller has
// returned.
Task<> GUIDetailWeather::Fill(Ref<GUIDetailWeather> self, JsonValue jd) {
    // The first day is used twice: for the large block at the top and again as row 0 in the loop.
    const JsonValue d0 = jd[0];
    GUIDetailWeather* view = OpenView(self);
    if (!view) co_return;
    SetText(view->TextNameCity, view->CityName);
    // TextTempNow carries the UV text, uvTitle followed by the level; the temperatures go to
    // TexTempMinMaxNow.
    SetText(view->TextTempNow, view->uvTitle + WeatherText::UvLevel(Value(d0, "uvIndex")));
    SetText(view->TextWeatherTextNow, Value(d0, "textDay"));

    std::shared_ptr<Texture> now = co_await DayIcon(d0);
    // The lookup is repeated after the wait, as the old pointer may refer to a destroyed view.
    if (!(view = OpenView(self))) co_return;  // closed while the picture was loading
    SetPicture(view->RawImageWeatherIconNow, std::move(now));
    const std::string today = Value(d0, "fxDate");
    SetText(view->TextDataNow, today);
    const std::optional<int> t = WeatherText::WeekdayOf(today);
    // Without a weekday, filling stops here: name, UV level, weather text, picture and date are
    // already shown, while the remaining labels and the three rows stay as they are.
    if (!t) {
        Log::Debug("weather: the forecast date \"{}\" is not a date", today);
        co_return;
    }
    SetText(view->TexWeekNow, view->GetWeek(*t));
    SetText(view->TexTempMinMaxNow, TempRange(d0));
    SetText(view->TexHumidityNow, view->humidity + Value(d0, "humidity") + "%");

    // Reads days 0 to 2 one after another. Each row shows its weekday first and the rest once its
    // picture has loaded, so a slow picture holds back the rows after it.
    for (int i = 0; i < 3; ++i) {
        const JsonValue day = jd[i];
        const DayRow& row = Rows[i];
        // Counted on from the first day's weekday instead of parsing each date: a first day of 5
        // asks for 5, 6 and 7, and GetWeek wraps the 7 to week[0].
        SetText(view->*row.week, view->GetWeek(*t + i));
        std::shared_ptr<Texture> picture = co_await DayIcon(day);
        if (!(view = OpenView(self))) co_return;
        SetPicture(view->*row.icon, std::move(picture));
        SetText(view->*row.weatherText, Value(day, "textDay"));
        SetText(view->*row.temp, TempRange(day));
        SetText(view->*row.wind, Wind(day));
        SetText(view->*row.humidity, view->humidity + Value(day, "humidity") + "%");
        SetText(view->*row.date, Value(day, "fxDate"));
    }
}

// Wraps once, which is enough for a weekday plus at most 2: day 8 gives week[1]. A negative day or
// one above 13 is outside what it can handle.
const std::string& GUIDetailWeather::GetWeek(int day) const { return day < 7 ? week[day] : week[day - 7]; }

// The code is the file name: 100 loads "Texture_Weather/100.png".
Task<std::shared_ptr<Texture>> GUIDetailWeather::GetIcon(int code) {
    return ReadFile::GetTexture("Texture_Weather/" + std::to_string(code) + ".png");
}

void GUIDetailWeather::Close() {
    // Further calls before the object is gone have no effect.
    if (closing) return;
    closing = true;
    GameObject::Destroy(gameObject());
}

GLOBE_COMPONENT(GUIDetailWeather);

}  // namespace globe::app
