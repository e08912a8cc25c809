// The weather view opened from a city icon: the icon's label, the request for the city's location, the
// forecast filling the view, the failures that close it or leave it empty, and a close before the answer.
#include "tests/weather/WeatherFixture.h"

#include "app/content/language/Language.h"
#include "app/globe/GUISceneMainAR.h"

namespace globe::app::test {
namespace {

TEST_F(WeatherTest, IconLabelsAreTheCityNamesInTheUiLanguageAndFollowASwitch) {
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        EnterWeather(locale);
        const LanguageType first = Language::Get();
        // The language the app came up in goes first, so the first pass checks the labels as
        // entered and only the second pass switches.
        for (LanguageType lang : {first, first == LanguageType::EN ? LanguageType::CN : LanguageType::EN}) {
            if (Language::Get() != lang) {
                Language::SetLanguage(lang);
                app->Step(3);
            }
            const bool english = lang == LanguageType::EN;
            for (const char* city : {"Beijing", "London"}) {
                // Looked up again after each switch, so no pointer from before the switch is used.
                GameObject* label = app->Find(AnchorPath("Weather", city) + "/IconButtonWeather(Clone)/Name");
                ASSERT_NE(label, nullptr) << city;
                // The std::string makes this compare characters; two const char* compared with ==
                // would compare addresses.
                EXPECT_EQ(label->GetComponent<TextMesh>()->text(),
                          english ? city : std::string(city) == "Beijing" ? "北京" : "伦敦");
            }
        }
        EXPECT_EQ(app->Find(AnchorPath("Weather", "Beijing") + "/Quad"), nullptr);
    }
}

TEST_F(WeatherTest, ATapRequestsTheCitysLocationAndTheForecastFillsTheViewFromTheTop) {
    struct Case {
        const char* locale;
        const char* city;
    };
    // The composed texts stay Chinese in an English UI; only the city name follows the language.
    for (const Case& c : {Case{"zh-CN", "北京"}, Case{"en-US", "Beijing"}}) {
        SCOPED_TRACE(c.locale);
        // Each locale enters afresh: the URL list below is compared whole and must hold this
        // pass's single request.
        EnterWeather(c.locale);
        TapIcon(AnchorPath("Weather", "Beijing"));
        ASSERT_EQ(Views(), 1);
        // While the view is open the screen behind it and Root/Data are hidden; the end of the
        // test checks that closing brings both back.
        EXPECT_FALSE(ScreenShown());
        EXPECT_FALSE(Part("Root/Data")->ActiveSelf());
        app->Step(3);
        // "#comma#" is a comma and the spaces are gone; the key and the language ride along.
        EXPECT_EQ(transport->urls, std::vector<std::string>{Forecast("116.41,39.92")});
        // The view opens before its data: until the reply comes, the content stays hidden and the
        // city name empty.
        EXPECT_FALSE(ContentShown());
        EXPECT_EQ(ViewText("GoVisible/Now/TextNameCity"), "");

        ASSERT_TRUE(transport->Reply(WebResponse::Http(200, ForecastJson())));
        app->Step(12);
        EXPECT_TRUE(ContentShown());
        const std::string now = "GoVisible/Now/";
        EXPECT_EQ(ViewText(now + "TextNameCity"), c.city);
        // Despite its name, TextTempNow holds the ultraviolet line; the day's temperatures are in
        // TexTempMinMaxNow.
        EXPECT_EQ(ViewText(now + "TextTempNow"), "紫外线强度:三级");
        EXPECT_EQ(ViewText(now + "TextWeatherTextNow"), "晴");
        EXPECT_EQ(ViewText(now + "TextDataNow"), "2026-12-25");
        EXPECT_EQ(ViewText(now + "TexWeekNow"), "星期五");
        EXPECT_EQ(ViewText(now + "TexTempMinMaxNow"), "-6℃~3℃");
        EXPECT_EQ(ViewText(now + "TexHumidityNow"), "湿度35%");
        // The picture is recognised by its width, which IconWidths gives for each icon code, here
        // 100.
        EXPECT_EQ(PictureWidth(now + "RawImageWeatherIconNow"), IconWidths.at(100));

        struct Row {
            const char* suffix;
            const char* week;
            int icon;
            const char* text;
            const char* temp;
            const char* wind;
            const char* humidity;
            const char* date;
        };
        // Friday, Saturday, then Sunday again from the start of the week.
        for (const Row& r : {Row{"To", "星期五", 100, "晴", "-6℃~3℃", "西北风3-4", "湿度35%", "2026-12-25"},
                             Row{"Tom", "星期六", 101, "多云", "-5℃~4℃", "北风1-3", "湿度40%", "2026-12-26"},
                             Row{"ATom", "星期日", 305, "小雨", "0℃~6℃", "东南风1-3", "湿度82%", "2026-12-27"}}) {
            SCOPED_TRACE(r.suffix);
            // The suffix occurs in the row's name and again in each child's name: "Tom" gives
            // GoVisible/Days/DayTom/TextWeekTom.
            const std::string row = std::string("GoVisible/Days/Day") + r.suffix + "/";
            const std::string s = r.suffix;
            EXPECT_EQ(ViewText(row + "TextWeek" + s), r.week);
            EXPECT_EQ(PictureWidth(row + "RawImageWeatherIcon" + s), IconWidths.at(r.icon));
            EXPECT_EQ(ViewText(row + "TextWeatherText" + s), r.text);
            EXPECT_EQ(ViewText(row + "TextTemp" + s), r.temp);
            EXPECT_EQ(ViewText(row + "TextWind" + s), r.wind);
            EXPECT_EQ(ViewText(row + "TextHumidity" + s), r.humidity);
            EXPECT_EQ(ViewText(row + "TextData" + s), r.date);
        }
        EXPECT_EQ(Toasts(), std::vector<std::string>{});

        ASSERT_TRUE(app->TapObject(std::string(WeatherView) + "/Panel/ButtonClose"));
        app->Step();
        EXPECT_EQ(Views(), 0);
        EXPECT_TRUE(ScreenShown());
        EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
        EXPECT_FALSE(bg->ActiveSelf());
    }
}

TEST_F(WeatherTest, TheUltravioletLineGivesALevelForWholeNumbersAndTheTextOtherwise) {
    struct Case {
        const char* uvIndex;
        const char* line;
    };
    // The whole numbers sit at the edges of the levels: 2 is level one and 3 level two, 6 is three
    // and 7 four, 9 is still four and 10 is five. 2.5 is not whole, so it is shown as it came.
    const Case cases[] = {{"2", "紫外线强度:一级"}, {"3", "紫外线强度:二级"}, {"6", "紫外线强度:三级"},
                          {"7", "紫外线强度:四级"}, {"9", "紫外线强度:四级"}, {"10", "紫外线强度:五级"},
                          {"2.5", "紫外线强度:2.5"},   {"", "紫外线强度:"}};
    Start();
    UseCannedTransport();
    // No icon is tapped here, so the test sets SortTemp itself before it creates the view.
    DataDefine::SortTemp = "Weather";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uvIndex);
        ASSERT_TRUE(GUIDetail::TryCreate("London", nullptr));
        // The date and the icon code stay valid, so that only the ultraviolet index differs
        // between cases.
        Answer({{ForecastUrl, WebResponse::Http(200, ForecastJson("2026-12-25", "100", c.uvIndex))}});
        app->Step(6);
        EXPECT_EQ(ViewText("GoVisible/Now/TextTempNow"), c.line);
        // One app serves all the cases, so each view is closed before the next one opens.
        ASSERT_TRUE(app->TapObject(std::string(WeatherView) + "/Panel/ButtonClose"));
        app->Step();
    }
}

TEST_F(WeatherTest, FailuresCloseTheViewOrLeaveItAsTheTemplateHasIt) {
    struct Case {
        const char* name;
        bool network;
        const char* id;
        // Without a value no reply is given at all: the case with no network must close the view
        // by itself.
        std::optional<WebResponse> answer;
        std::vector<std::string> toasts;
        bool open;          // the view is still open
        const char* city;   // the name shown once the answer is in
        const char* date;   // today's date shown
    };
    const std::vector<Case> cases = {
        {"no network", false, "Beijing", std::nullopt, {"网络异常！无法查询天气！"}, false, "", ""},
        {"no such city", true, "Beijing", WebResponse::Http(200, R"({"code":"204"})"), {"未查到相关城市天气预报"},
         false, "", ""},
        {"transport failure", true, "Beijing", WebResponse::Failure("Could not resolve host"), {"网络错误,查询失败!"},
         false, "", ""},
        {"an icon code that is no number", true, "Beijing",
         WebResponse::Http(200, ForecastJson("2026-12-25", "sunny")), {}, true, "北京", ""},
        {"a date that is no date", true, "Beijing", WebResponse::Http(200, ForecastJson("2026-02-30")), {}, true,
         "北京", "2026-02-30"},
        {"no row for the icon", true, "Atlantis", WebResponse::Http(200, ForecastJson()), {}, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWeather();
        // Set after entering and before the view is created, so the missing network meets the
        // view's own request and not the entry.
        app->Backend().networkReachable = c.network;
        int closed = 0;
        DataDefine::SortTemp = "Weather";
        // The id carries the "(Clone)" ending of an instantiated object, and the view must still
        // find the city: "Beijing(Clone)" shows 北京. Creation succeeds even in the failing cases;
        // the view closes afterwards and reports it through the callback.
        ASSERT_TRUE(GUIDetail::TryCreate(std::string(c.id) + "(Clone)", [&closed] { ++closed; }));
        if (c.answer) Answer({{ForecastUrl, *c.answer}});
        app->Step(12);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(Views(), c.open ? 1 : 0);
        // The callback runs once when a failure closes the view, and not yet while the view stays
        // open.
        EXPECT_EQ(closed, c.open ? 0 : 1);
        if (!c.open) continue;
        // City and date show how far the fill got. A bad icon code stops it after the name and
        // before the date; 2026-02-30 is still written as text, but gets no weekday; with Atlantis
        // not even the name is set.
        EXPECT_EQ(ViewText("GoVisible/Now/TextNameCity"), c.city);
        EXPECT_EQ(ViewText("GoVisible/Now/TextDataNow"), c.date);
        // In all three open cases the fill ends before today's weekday, so the last day's row is
        // untouched too.
        EXPECT_EQ(ViewText("GoVisible/Now/TexWeekNow"), "");
        EXPECT_EQ(ViewText("GoVisible/Days/DayATom/TextDataATom"), "");
        // Whatever stopped the fill, the close button still leads back.
        ASSERT_TRUE(app->TapObject(std::string(WeatherView) + "/Panel/ButtonClose"));
        app->Step();
        EXPECT_EQ(Views(), 0);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(WeatherTest, ClosingTheViewBeforeTheAnswerDropsTheRequestAndShowsNothingLater) {
    EnterWeather();
    TapIcon(AnchorPath("Weather", "London"));
    app->Step(3);
    // The request must still be waiting here, or the close would have nothing to cancel.
    ASSERT_EQ(transport->pending.size(), 1u);
    ASSERT_TRUE(app->TapObject(std::string(WeatherView) + "/Panel/ButtonClose"));
    app->Step();
    EXPECT_EQ(transport->cancelled, 1);
    // The answer is offered only after the close; the frames that follow give a late effect time
    // to show.
    Answer({{ForecastUrl, WebResponse::Http(200, ForecastJson())}});
    app->Step(10);
    EXPECT_EQ(Views(), 0);
    // Dropping the request is not a failure: the toast of the transport failure case must not
    // appear.
    EXPECT_EQ(Toasts(), std::vector<std::string>{});
    EXPECT_TRUE(ScreenShown());
}

}  // namespace
}  // namespace globe::app::test
