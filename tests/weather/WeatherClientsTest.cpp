/*
 * Drives the city lookup and forecast clients over a transport whose answers the tests supply, and
 * checks what a user and a maintainer would notice: the URLs asked for, the callbacks, the toasts
 * and the log. A test starts requests through the fixture, which passes a runner component to the
 * client; it then installs an answer and steps the app so the client can handle it. Callbacks
 * record their outcome in two structs shared by the whole fixture. Results, toasts, URLs and log
 * lines pile up, so a test that loops over cases has to reset those it compares.
 */
#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/weather/GeoConsole.h"
#include "app/weather/WeatherConsole.h"
#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/CannedWebTransport.h"
#include "engine/io/WebRequest.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TestApp.h"
#include "tests/support/ToastTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace globe::app {
namespace {

using test::TestApp;

// Distinctive enough that finding this text in the log can only mean the key itself was written
// there.
constexpr const char* TestKey = "made-up-client-test-key";

using test::ScopedSetting;

using test::ToastTexts;

// Members are built in the order they are declared and destroyed in reverse. The settings
// therefore stand before the app starts and outlast it, and the view and its runner are created
// only once there is an app to hold them.
class WeatherClients : public ::testing::Test {
protected:
    ScopedSetting key{BuildSettings::WeatherKey, TestKey};
    ScopedSetting lookupHost{BuildSettings::WeatherLookupHost, "weather-lookup.test"};
    ScopedSetting forecastHost{BuildSettings::WeatherForecastHost, "weather-forecast.test"};
    TestApp app{{.boot = false}};
    // Not owned: WebRequest takes the transport over in SetUp, so this pointer is good only while
    // that transport stays installed.
    CannedWebTransport* transport = nullptr;
    GameObject* view = GameObject::Create("view");
    // The component both clients are given to run their request on. A request lasts no longer than
    // its runner's object is alive and active.
    Component* runner = view->AddComponent<Component>();

    // Counting the calls, rather than noting that one came, shows up a callback that runs twice.
    // The data is the city's name followed by its id, or nullopt after a failure.
    struct Lookup {
        int calls = 0;
        std::optional<std::vector<std::string>> data;
    } lookup;
    // The daily value is the array of days on success and null after a failure.
    struct Forecast {
        int calls = 0;
        bool success = false;
        JsonValue daily;
    } forecast;

    // The raw pointer has to be taken before the move, since the unique_ptr is empty afterwards.
    void SetUp() override {
        auto canned = std::make_unique<CannedWebTransport>();
        transport = canned.get();
        WebRequest::SetTransport(std::move(canned));
    }

    // The city goes into the URL as given, so callers pass it already escaped. The callback writes
    // to the fixture and adds to the count until the test resets it.
    void StartLookup(const std::string& city) {
        GeoConsole::Get(runner, city, [this](std::optional<std::vector<std::string>> data) {
            ++lookup.calls;
            lookup.data = std::move(data);
        });
    }
    void StartForecast(const std::string& location) {
        WeatherConsole::Get(runner, location, [this](bool success, JsonValue daily) {
            ++forecast.calls;
            forecast.success = success;
            forecast.daily = daily;
        });
    }
    // Answers every request with `answer` and lets the clients handle it.
    void AnswerAll(WebResponse answer) {
        // The answer is captured by value because the function stays installed after this call
        // returns. Later requests would get the same answer until a test replaces or clears it.
        transport->answer = [answer](const std::string&) { return answer; };
        app.Step(4);
    }
};

TEST_F(WeatherClients, RequestsCarryTheEscapedNameTheKeyAndFixedLanguageAndCount) {
    StartLookup("New+York");
    StartLookup("%e5%8c%97%e4%ba%ac");
    StartForecast("116.41,39.92");
    const std::string lookupUrl = "https://weather-lookup.test/v2/city/lookup?location=";
    const std::string forecastUrl = "https://weather-forecast.test/v7/weather/3d?location=";
    const std::string k = std::string("&key=") + TestKey;
    // No frame has been stepped yet, so the transport must record a URL as soon as its request
    // starts. "New+York" stays as it is, without a second round of escaping, and only the lookup
    // carries number=1.
    EXPECT_EQ(transport->urls, (std::vector<std::string>{
                                   lookupUrl + "New+York" + k + "&number=1&lang=zh",
                                   lookupUrl + "%e5%8c%97%e4%ba%ac" + k + "&number=1&lang=zh",
                                   forecastUrl + "116.41,39.92" + k + "&lang=zh",
                               }));
}

// Through a proxy the requests go to the proxy's paths and never carry the key, even where one is
// configured beside it; a proxy alone (no key, no hosts) is a configured service.
TEST_F(WeatherClients, ThroughAProxyRequestsGoToItsPathsWithoutTheKey) {
    // One base is a full URL without a closing slash, the other a bare path with one; both must
    // join cleanly with the endpoint paths.
    for (const char* base : {"http://127.0.0.1:8081/weather", "/weather/"}) {
        SCOPED_TRACE(base);
        ScopedSetting proxy(BuildSettings::WeatherProxy, base);
        for (bool keyAndHosts : {true, false}) {
            // Filled only in the second pass and held to its end, so the empty settings overlay
            // the fixture's own while the requests start.
            std::optional<ScopedSetting> noKey, noLookup, noForecast;
            if (!keyAndHosts) {
                noKey.emplace(BuildSettings::WeatherKey, "");
                noLookup.emplace(BuildSettings::WeatherLookupHost, "");
                noForecast.emplace(BuildSettings::WeatherForecastHost, "");
            }
            // The transport keeps adding to its list, so without this the second pass would be
            // compared with four URLs instead of two.
            transport->urls.clear();
            StartLookup("New+York");
            StartForecast("101010100");
            app.Step(2);
            // A closing slash must not be doubled: "/weather/" has to give
            // "/weather/v2/city/lookup", not "/weather//v2/city/lookup".
            const std::string root = std::string(base).ends_with('/') ? "/weather" : base;
            EXPECT_EQ(transport->urls, (std::vector<std::string>{
                                           root + "/v2/city/lookup?location=New+York&number=1&lang=zh",
                                           root + "/v7/weather/3d?location=101010100&lang=zh",
                                       }));
        }
    }
    // A request sent straight to the service is logged with "key=…", so even the masked form here
    // would mean that a key parameter had been built.
    EXPECT_FALSE(Log::Contains("key="));
    EXPECT_TRUE(ToastTexts().empty());
}

// Whatever the answer, the callback runs exactly once. Only a success code with a complete first
// match yields data and no toast; all other answers yield nullopt and one toast.
TEST_F(WeatherClients, LookupAnswers) {
    struct Case {
        const char* name;
        WebResponse answer;
        int calls;
        std::optional<std::vector<std::string>> data;
        std::vector<std::string> toasts;
    };
    // The last case pins the length of a toast: "请求错误code:" is 9 characters, and with 91 sevens
    // that makes 100 before the ellipsis, however long the code was. The nested case must end as
    // an ordinary failure, without exhausting the stack.
    const std::vector<Case> cases = {
        {"first of several matches",
         WebResponse::Http(200, R"({"code":"200","location":[{"name":"北京","id":"101010100"},
                                                               {"name":"北京南","id":"101010200"}]})"),
         1, std::vector<std::string>{"北京", "101010100"}, {}},
        {"no match", WebResponse::Http(200, R"({"code":"204","location":[]})"), 1, std::nullopt,
         {"未查到相关城市天气预报！"}},
        {"other code", WebResponse::Http(200, R"({"code":"401"})"), 1, std::nullopt, {"请求错误code:401"}},
        {"no connection", WebResponse::Failure("Could not resolve host"), 1, std::nullopt, {"网络错误,查询失败!"}},
        {"HTTP error", WebResponse::Http(502, "<html>Bad Gateway</html>"), 1, std::nullopt, {"网络错误,查询失败!"}},
        // A malformed answer ends as a failed transfer does, so the view never waits for ever.
        {"not JSON", WebResponse::Http(200, "<html></html>"), 1, std::nullopt, {"网络错误,查询失败!"}},
        {"no code", WebResponse::Http(200, R"({"location":[]})"), 1, std::nullopt, {"网络错误,查询失败!"}},
        {"success without matches", WebResponse::Http(200, R"({"code":"200","location":[]})"), 1, std::nullopt,
         {"网络错误,查询失败!"}},
        {"match without an id", WebResponse::Http(200, R"({"code":"200","location":[{"name":"北京"}]})"), 1,
         std::nullopt, {"网络错误,查询失败!"}},
        {"code nested 31000 deep",
         WebResponse::Http(200, R"({"code":)" + std::string(31000, '[') + std::string(31000, ']') + "}"), 1,
         std::nullopt, {"网络错误,查询失败!"}},
        {"code of two million characters",
         WebResponse::Http(200, R"({"code":")" + std::string(2'000'000, '7') + R"("})"), 1, std::nullopt,
         {"请求错误code:" + std::string(91, '7') + "…"}},
    };
    for (const auto& c : cases) {
        lookup = {};
        // Toasts of the previous case may still be on screen, and ToastTexts would count them
        // towards this one.
        for (GameObject* root : Engine::Current()->Roots())
            if (root->GetComponentInChildren<GUIAlertText>(true)) GameObject::Destroy(root);
        // Destroying takes effect at the end of the frame, so one frame has to pass before the
        // next request.
        app.Step();
        StartLookup("x");
        AnswerAll(c.answer);
        EXPECT_EQ(lookup.calls, c.calls) << c.name;
        EXPECT_EQ(lookup.data, c.data) << c.name;
        EXPECT_EQ(ToastTexts(), c.toasts) << c.name;
    }
}

// The HTTP status is judged before the body: the 404 case also carries a JSON code, yet it expects
// the network message and not "查询失败！404". A success code without days counts as a failed transfer
// too.
TEST_F(WeatherClients, ForecastAnswers) {
    struct Case {
        const char* name;
        WebResponse answer;
        int calls;
        bool success;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {"success", WebResponse::Http(200, R"({"code":"200","daily":[{"fxDate":"2024-05-03","uvIndex":"7"},
                                     {"fxDate":"2024-05-04"},{"fxDate":"2024-05-05"}]})"),
         1, true, {}},
        {"no data", WebResponse::Http(200, R"({"code":"204"})"), 1, false, {"未查到相关城市天气预报"}},
        {"code 401", WebResponse::Http(200, R"({"code":"401"})"), 1, false, {"查询失败！401"}},
        {"no connection", WebResponse::Failure("Connection refused"), 1, false, {"网络错误,查询失败!"}},
        {"HTTP error", WebResponse::Http(404, R"({"code":"404"})"), 1, false, {"网络错误,查询失败!"}},
        {"not JSON", WebResponse::Http(200, "{\"code\":"), 1, false, {"网络错误,查询失败!"}},
        {"success without days", WebResponse::Http(200, R"({"code":"200"})"), 1, false, {"网络错误,查询失败!"}},
        {"code nested 31000 deep",
         WebResponse::Http(200, R"({"code":)" + std::string(31000, '[') + std::string(31000, ']') + "}"), 1, false,
         {"网络错误,查询失败!"}},
    };
    for (const auto& c : cases) {
        forecast = {};
        for (GameObject* root : Engine::Current()->Roots())
            if (root->GetComponentInChildren<GUIAlertText>(true)) GameObject::Destroy(root);
        app.Step();
        StartForecast("101010100");
        AnswerAll(c.answer);
        EXPECT_EQ(forecast.calls, c.calls) << c.name;
        EXPECT_EQ(forecast.success, c.success) << c.name;
        EXPECT_EQ(ToastTexts(), c.toasts) << c.name;
        if (c.success) {
            // Stops the test here if days are missing, before the lines below index into them.
            ASSERT_EQ(forecast.daily.Size(), 3u);
            EXPECT_EQ(forecast.daily[0]["uvIndex"].AsText(), "7");
            EXPECT_EQ(forecast.daily[2]["fxDate"].AsText(), "2024-05-05");
        } else {
            EXPECT_TRUE(forecast.daily.IsNull()) << c.name;
        }
    }
}

// A runner can go away in two ways, by being destroyed or by being hidden, and each round tries
// one of them with both clients waiting.
TEST_F(WeatherClients, ClosingOrHidingTheRunnerBeforeTheAnswerDropsTheRequestSilently) {
    for (bool destroy : {true, false}) {
        // The round before left a failure answer installed. With it still in place the new
        // requests would be answered at once and never be pending.
        transport->answer = nullptr;
        StartLookup("x");
        StartForecast("101010100");
        app.Step();
        ASSERT_EQ(transport->pending.size(), 2u);
        if (destroy)
            GameObject::Destroy(view);
        else
            view->SetActive(false);
        app.Step();  // a destroy is done at the end of the frame
        // A failure is the telling answer here, because a client still listening would raise a
        // toast and run its callback.
        AnswerAll(WebResponse::Failure("Connection refused"));
        EXPECT_EQ(transport->pending.size(), 0u);
        // The counts are not reset between rounds, so zero covers both of them.
        EXPECT_EQ(lookup.calls + forecast.calls, 0);
        EXPECT_TRUE(ToastTexts().empty());
        // The destroyed view and its runner can't be used again, so the hiding round needs new
        // ones.
        if (destroy) {
            view = GameObject::Create("view");
            runner = view->AddComponent<Component>();
        }
    }
    // Two rounds with two requests each make four, and each must be cancelled rather than left to
    // finish.
    EXPECT_EQ(transport->cancelled, 4);
}

TEST_F(WeatherClients, RequestsInFlightTogetherEachReachTheirOwnCallback) {
    std::vector<std::string> ids;
    // Each callback reads the id without checking for nullopt, so this test may only give
    // successful answers.
    for (const char* city : {"a", "b"})
        GeoConsole::Get(runner, city,
                        [&ids](std::optional<std::vector<std::string>> data) { ids.push_back((*data)[1]); });
    // Returning nullopt leaves a request pending. The "&" after the b makes the whole value match,
    // not just its beginning.
    transport->answer = [](const std::string& url) -> std::optional<WebResponse> {
        if (url.find("location=b&") == std::string::npos) return std::nullopt;
        return WebResponse::Http(200, R"({"code":"200","location":[{"name":"B","id":"2"}]})");
    };
    app.Step(4);
    transport->Reply(WebResponse::Http(200, R"({"code":"200","location":[{"name":"A","id":"1"}]})"));
    app.Step(4);
    // The answers come in the opposite order to the requests: b's during the first steps, then a's
    // through Reply.
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "1"}));
}

TEST_F(WeatherClients, TheKeyNeverReachesTheLog) {
    Log::ClearRecent();
    StartLookup("x");
    StartForecast("101010100");
    AnswerAll(WebResponse::Failure("Could not connect"));
    // Both callbacks have run, so the failures have been handled by the time the log is searched.
    ASSERT_EQ(lookup.calls + forecast.calls, 2);
    // The masked form has to be there; otherwise the next check would also pass if no URL had been
    // logged at all.
    EXPECT_TRUE(Log::Contains("key=…"));
    EXPECT_FALSE(Log::Contains(TestKey));
}

// Counts only what the log still holds as recent, so callers clear it first to get a count for
// their own requests.
int InfoLines(std::string_view text) {
    int lines = 0;
    for (const auto& line : Log::Recent())
        if (line.starts_with("[info]") && line.find(text) != std::string::npos) ++lines;
    return lines;
}

TEST_F(WeatherClients, WithoutAKeyBothFailSayingTheServiceIsNotConfiguredInTheUiLanguage) {
    // Only the key is emptied; the hosts from the fixture stay set, so it is the missing key that
    // is reported.
    ScopedSetting noKey(BuildSettings::WeatherKey, "");
    for (auto [language, toast] : {std::pair{LanguageType::CN, "天气服务未配置"}, {LanguageType::EN, "Weather service not configured"}}) {
        SCOPED_TRACE(toast);
        Language::SetLanguage(language);
        app.Step(2);
        for (GameObject* root : Engine::Current()->Roots())
            if (root->GetComponentInChildren<GUIAlertText>(true)) GameObject::Destroy(root);
        app.Step();
        Log::ClearRecent();
        lookup = {};
        forecast = {};
        StartLookup("x");
        StartForecast("101010100");
        app.Step(2);
        // The clients must give up before anything reaches the transport, yet still run each
        // callback once.
        EXPECT_TRUE(transport->urls.empty());
        EXPECT_EQ(lookup.calls, 1);
        EXPECT_FALSE(lookup.data);
        EXPECT_EQ(forecast.calls, 1);
        EXPECT_FALSE(forecast.success);
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{toast, toast}));
        EXPECT_EQ(InfoLines("neither a weather proxy nor a weather key is configured"), 2);  // one for each request
    }
}

// Unlike a missing key, which is logged for every request, missing hosts are logged once however
// many requests follow. The user still gets a toast each time.
TEST_F(WeatherClients, AKeyWithoutHostsMakesNoRequestAndSaysSoOnceInTheLog) {
    ScopedSetting noLookup(BuildSettings::WeatherLookupHost, "");
    ScopedSetting noForecast(BuildSettings::WeatherForecastHost, "");
    Log::ClearRecent();
    for (int i = 0; i < 2; ++i) {
        StartLookup("x");
        StartForecast("101010100");
        app.Step(2);
    }
    EXPECT_TRUE(transport->urls.empty());
    EXPECT_EQ(lookup.calls, 2);
    EXPECT_EQ(forecast.calls, 2);
    EXPECT_FALSE(forecast.success);
    // Two rounds of two clients make four toasts, since nothing clears them in between.
    EXPECT_EQ(ToastTexts(), std::vector<std::string>(4, "天气服务未配置"));
    EXPECT_EQ(InfoLines("the weather hosts are not configured"), 1);
    // The key is still configured here, so the message about the hosts must not quote it.
    EXPECT_FALSE(Log::Contains(TestKey));
}

}  // namespace
}  // namespace globe::app
