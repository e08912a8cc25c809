// The weather proxy (tools/globe-weather-proxy) on the loopback interface in front of a stand-in of the
// service over TLS: it forwards the service's two endpoints with its own key in place of any the client
// sent, refuses every other path and method without a request to the service, hands the service's
// failures back as failures, and never logs the key. Then the app's clients through it, holding no key.
#include "app/weather/GeoConsole.h"
#include "app/weather/WeatherConsole.h"
#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TestApp.h"
#include "tests/support/ToastTexts.h"

#include <WeatherProxy.h>
#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace globe::app {
namespace {

using test::LoopbackHttpsServer;

// Differs from the keys the client tests use, so a match shows that the proxy put in its own.
constexpr const char* ProxyKey = "made-up-proxy-test-key";

// The proxy serving on a free loopback port in a thread of its own, in front of `upstream`.
class RunningProxy {
public:
    // Both bases point at the one upstream, which tells the endpoints apart by path alone. The log
    // callback takes the lock because it runs while the proxy serves, on another thread than the
    // test's.
    explicit RunningProxy(const LoopbackHttpsServer& upstream)
        : server(weatherproxy::Config{.key = ProxyKey,
                                      .lookupBase = "https://" + upstream.Host(),
                                      .forecastBase = "https://" + upstream.Host(),
                                      .connectMs = 2000,
                                      .totalMs = 2000,
                                      .caFile = upstream.CertificateFile()},
                 [this](const std::string& line) {
                     std::lock_guard lock(mutex);
                     log.push_back(line);
                 }) {
        // Port 0 lets the system pick a free one, so parallel runs don't collide. If binding fails
        // no thread is started, which is why tests check the port before going on.
        port = server.Bind("127.0.0.1", 0);
        if (port > 0) worker = std::thread([this] { server.Run(); });
        // Ready once it answers.
        for (int i = 0; i < 200 && port > 0 && !Get("/").status; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stop comes first so that Run returns and the join can end. The thread is not joinable if
    // binding failed.
    ~RunningProxy() {
        server.Stop();
        if (worker.joinable()) worker.join();
    }

    // Status 0 means that no HTTP answer came back at all, as while the server is still starting.
    struct Answer {
        int status = 0;
        std::string body;
    };
    Answer Get(const std::string& target) {
        httplib::Client client("127.0.0.1", port);
        auto result = client.Get(target.c_str());
        return result ? Answer{result->status, result->body} : Answer{};
    }
    Answer Post(const std::string& target) {
        httplib::Client client("127.0.0.1", port);
        auto result = client.Post(target.c_str(), "{}", "application/json");
        return result ? Answer{result->status, result->body} : Answer{};
    }
    // A request sent as raw bytes; the answer's status line.
    std::string Raw(const std::string& request) const {
        // Plain sockets let a test send request lines that an ordinary HTTP client call would not
        // produce, such as a full URL or CONNECT.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[512];
            // One read is enough, as the status line comes first in the reply; the rest is cut off
            // below. A failed connection or send leaves the reply empty.
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got > 0) reply.assign(buffer, static_cast<size_t>(got));
        }
        ::close(fd);
        return reply.substr(0, reply.find("\r\n"));
    }
    // Returns a copy, so the caller can go through the lines without holding the lock while the
    // proxy adds more.
    std::vector<std::string> Log() {
        std::lock_guard lock(mutex);
        return log;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/weather"; }

    int port = -1;

private:
    // Guards the log. Both are declared before the server, whose callback uses them, so they exist
    // before it and are destroyed after it.
    std::mutex mutex;
    std::vector<std::string> log;
    weatherproxy::Server server;
    std::thread worker;
};

// The request line the stand-in of the service saw last ("" when none came).
std::string LastRequestLine(LoopbackHttpsServer& upstream) {
    const auto requests = upstream.Requests();
    return requests.empty() ? "" : requests.back().substr(0, requests.back().find("\r\n"));
}

// Each case gets its own upstream and proxy, so the last request seen belongs to that case.
TEST(WeatherProxy, ForwardsTheTwoEndpointsWithItsKeyInPlaceOfTheClients) {
    struct Case {
        const char* target;     // as the client asks
        // KEY marks where the proxy's key parameter goes; it is filled in below.
        const char* forwarded;  // the request line the service sees
    };
    const std::string k = std::string("key=") + ProxyKey;
    // The proxy rebuilds the query instead of passing it on. In the last case the comma arrives as
    // %2C and number=9 is dropped, since the forecast takes only a location and a language.
    for (const Case& c : {
             Case{"/weather/v2/city/lookup?location=New%20York&number=1&lang=zh",
                  "/v2/city/lookup?location=New%20York&KEY&number=1&lang=zh"},
             // Only the endpoint's own parameters pass, in its order; the client's key is dropped.
             Case{"/weather/v2/city/lookup?lang=zh&key=stolen&location=%E5%8C%97%E4%BA%AC&adm=x&number=1",
                  "/v2/city/lookup?location=%E5%8C%97%E4%BA%AC&KEY&number=1&lang=zh"},
             Case{"/weather/v7/weather/3d?location=116.41,39.92&lang=zh&number=9",
                  "/v7/weather/3d?location=116.41%2C39.92&KEY&lang=zh"},
         }) {
        SCOPED_TRACE(c.target);
        LoopbackHttpsServer upstream({.body = R"({"code":"200","daily":[]})"});
        ASSERT_TRUE(upstream.Ready());
        RunningProxy proxy(upstream);
        ASSERT_GT(proxy.port, 0);
        const auto answer = proxy.Get(c.target);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, R"({"code":"200","daily":[]})");  // decompressed from the service's gzip
        std::string forwarded = c.forwarded;
        forwarded.replace(forwarded.find("KEY"), 3, k);
        EXPECT_EQ(LastRequestLine(upstream), "GET " + forwarded + " HTTP/1.1");
        for (const std::string& line : proxy.Log()) EXPECT_EQ(line.find(ProxyKey), std::string::npos) << line;
        // Without at least one line the loop above would have had nothing to check.
        EXPECT_FALSE(proxy.Log().empty());
    }
}

// The paths are near misses of the two endpoints: another number of days, a closing slash, dot
// segments, an escaped question mark, a missing separator. Matching has to be exact for all of
// them to be refused.
TEST(WeatherProxy, RefusesEveryOtherPathAndMethodWithoutAskingTheService) {
    LoopbackHttpsServer upstream({.body = R"({"code":"200"})"});
    ASSERT_TRUE(upstream.Ready());
    RunningProxy proxy(upstream);
    ASSERT_GT(proxy.port, 0);
    // Taken once the proxy is up, so that the comparison at the end covers only the requests made
    // here.
    const int before = static_cast<int>(upstream.Requests().size());
    for (const char* target :
         {"/v7/weather/3d?location=1", "/weather/v7/weather/7d?location=1",
          "/weather/v7/weather/3d/?location=1", "/weather/v7/weather/3d/../../../admin", "/weather/",
          "/weather/v2/city/lookup%3Fkey=x", "/weatherv7/weather/3d", "//evil.example/v7/weather/3d"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(proxy.Get(target).status, 404);
    }
    // A value no city name or location id comes near.
    EXPECT_EQ(proxy.Get("/weather/v7/weather/3d?location=" + std::string(300, '1')).status, 404);
    // The path is a known one, so it is the method that is refused, with 405 instead of 404.
    EXPECT_EQ(proxy.Post("/weather/v7/weather/3d?location=1").status, 405);
    // As an open proxy would be asked: a full URL, and a CONNECT.
    EXPECT_EQ(
        proxy.Raw("GET https://" + upstream.Host() + "/v7/weather/3d?location=1 HTTP/1.1\r\nHost: x\r\n\r\n"),
        "HTTP/1.1 404 Not Found");
    // Any 4xx status will do. An empty reply fails the check, so the proxy has to answer and not
    // just hang up.
    EXPECT_NE(proxy.Raw("CONNECT " + upstream.Host() + " HTTP/1.1\r\nHost: x\r\n\r\n").find(" 4"),
              std::string::npos);
    EXPECT_EQ(static_cast<int>(upstream.Requests().size()), before);
}

TEST(WeatherProxy, TheServicesFailuresReachTheClientAsFailures) {
    struct Case {
        const char* what;
        LoopbackHttpsServer::Answer answer;
        int status;
    };
    // An error status from the service is passed on as it is. Where there is no usable answer the
    // proxy makes its own 502: for a body of 1,100,000 bytes, over its limit, and for silence that
    // outlasts its 2000 ms.
    for (const Case& c : {Case{"a server error", {.status = 503, .body = "busy"}, 503},
                          Case{"an answer over 1 MB", {.body = std::string(1'100'000, ' ')}, 502},
                          Case{"no answer", {.pace = LoopbackHttpsServer::Pace::Never}, 502}}) {
        SCOPED_TRACE(c.what);
        LoopbackHttpsServer upstream(c.answer);
        ASSERT_TRUE(upstream.Ready());
        RunningProxy proxy(upstream);
        EXPECT_EQ(proxy.Get("/weather/v7/weather/3d?location=1&lang=zh").status, c.status);
    }
}

TEST(WeatherProxy, TheAppsClientsThroughItHoldNoKey) {
    // One body serves both endpoints: the lookup reads "location" from it, the forecast reads
    // "daily".
    LoopbackHttpsServer upstream({.body = R"({"code":"200","location":[{"name":"北京","id":"101010100"}],
                                             "daily":[{"fxDate":"2026-12-25"}]})"});
    ASSERT_TRUE(upstream.Ready());
    RunningProxy proxy(upstream);
    ASSERT_GT(proxy.port, 0);
    // The proxy's address is the only weather setting left with a value, so both clients have to
    // manage with that alone.
    test::ScopedSetting base(BuildSettings::WeatherProxy, proxy.Base().c_str());
    test::ScopedSetting noKey(BuildSettings::WeatherKey, "");
    test::ScopedSetting noLookup(BuildSettings::WeatherLookupHost, "");
    test::ScopedSetting noForecast(BuildSettings::WeatherForecastHost, "");
    test::TestApp app{{.boot = false}};
    // No certificate file is needed because the app speaks plain HTTP to the proxy; TLS begins
    // behind it. The 3000 ms here exceed the proxy's 2000, so the proxy gives up first.
    WebRequest::SetTransport(
        std::make_unique<CurlTransport>(CurlTransport::Limits{.connectMs = 2000, .totalMs = 3000}));
    Log::ClearRecent();
    Component* runner = GameObject::Create("view")->AddComponent<Component>();
    std::optional<std::vector<std::string>> city;
    bool forecast = false;
    int calls = 0;
    GeoConsole::Get(runner, "%E5%8C%97%E4%BA%AC", [&](std::optional<std::vector<std::string>> found) {
        ++calls;
        city = std::move(found);
    });
    WeatherConsole::Get(runner, "101010100", [&](bool ok, JsonValue daily) {
        ++calls;
        // The days are read only if the call succeeded, since a failure hands over a null value.
        forecast = ok && daily[0]["fxDate"].AsText() == "2026-12-25";
    });
    ASSERT_TRUE(app.StepUntil(
        [&] {
            // The transfers take real time on real sockets, so each check pauses briefly instead
            // of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return calls == 2;
        },
        5000));
    EXPECT_EQ(city, (std::vector<std::string>{"北京", "101010100"}));
    EXPECT_TRUE(forecast);
    EXPECT_TRUE(test::ToastTexts().empty());
    // Exactly one request per client: the proxy's start-up polling must not reach the service, and
    // nothing is asked twice.
    ASSERT_EQ(upstream.Requests().size(), 2u);
    for (const std::string& request : upstream.Requests())
        EXPECT_NE(request.find(std::string("key=") + ProxyKey), std::string::npos);
    EXPECT_FALSE(Log::Contains("key="));  // the client never had one to send
}

}  // namespace
}  // namespace globe::app
