// The forecast client over the real transport and TLS, against a server of our own on the loopback
// interface standing for the forecast host: a compressed answer fills the callback, a server error and
// a server that never answers are network errors, and the key reaches no log line on any of these roads.
#include "app/content/alerts/GUIAlertText.h"
#include "app/weather/WeatherConsole.h"
#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TestApp.h"
#include "tests/support/ToastTexts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace globe::app {
namespace {

using test::LoopbackHttpsServer;
using test::ScopedSetting;

constexpr const char* TestKey = "made-up-https-test-key";

using test::ToastTexts;

TEST(WeatherOverHttps, AnswersServerErrorsAndTimeOutsReachTheCallbackAndTheKeyStaysOutOfTheLog) {
    struct Case {
        const char* what;
        int status;
        LoopbackHttpsServer::Pace pace;
        bool success;
        std::vector<std::string> toasts;
    };
    const std::vector<std::string> network{"网络错误,查询失败!"};
    for (const Case& k : {Case{"a compressed forecast", 200, LoopbackHttpsServer::Pace::AtOnce, true, {}},
                          Case{"a server error", 503, LoopbackHttpsServer::Pace::AtOnce, false, network},
                          Case{"no answer at all", 200, LoopbackHttpsServer::Pace::Never, false, network}}) {
        SCOPED_TRACE(k.what);
        LoopbackHttpsServer server({.status = k.status,
                                    .body = R"({"code":"200","daily":[{"fxDate":"2026-12-25"}]})",
                                    .pace = k.pace});
        ASSERT_TRUE(server.Ready());
        ScopedSetting key(BuildSettings::WeatherKey, TestKey);
        ScopedSetting host(BuildSettings::WeatherForecastHost, server.Host().c_str());
        test::TestApp app{{.boot = false}};
        WebRequest::SetTransport(std::make_unique<CurlTransport>(CurlTransport::Limits{
            .connectMs = 2000, .totalMs = 1000, .stallSeconds = 1, .caFile = server.CertificateFile()}));
        Log::ClearRecent();
        GameObject* view = GameObject::Create("view");
        int calls = 0;
        bool success = false;
        JsonValue daily;
        WeatherConsole::Get(view->AddComponent<Component>(), "101010100", [&](bool ok, JsonValue d) {
            ++calls;
            success = ok;
            daily = d;
        });
        ASSERT_TRUE(app.StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return calls > 0;
            },
            5000));
        EXPECT_EQ(success, k.success);
        if (k.success) {
            EXPECT_EQ(daily[0]["fxDate"].AsText(), "2026-12-25");
        }
        EXPECT_EQ(ToastTexts(), k.toasts);
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_NE(server.Requests()[0].find(std::string("key=") + TestKey),
                  std::string::npos);  // sent, never logged
        for (const std::string& line : Log::Recent())
            EXPECT_EQ(line.find(TestKey), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace globe::app
