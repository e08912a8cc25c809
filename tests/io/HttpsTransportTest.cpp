// The real transport over TLS against a server of our own on the loopback interface: a compressed answer
// is decoded, a certificate the client does not trust is refused, and a server that stalls or drips its
// answer is bounded by the time-outs.
#include "engine/io/CurlTransport.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace globe::test {
namespace {

using Pace = LoopbackHttpsServer::Pace;
using std::chrono::milliseconds;

constexpr const char* kBody = R"({"code":"200","daily":[{"fxDate":"2026-12-25","textDay":"晴"}]})";

// Short limits, trusting the server's own certificate unless `trust` is false.
CurlTransport::Limits Limits(const LoopbackHttpsServer& server, bool trust = true) {
    return {.connectMs = 2000,
            .totalMs = 1500,
            .stallSeconds = 1,
            .caFile = trust ? server.CertificateFile() : ""};
}

struct HttpsApp {
    TestApp app{{.boot = false}};
    explicit HttpsApp(CurlTransport::Limits limits) {
        WebRequest::SetTransport(std::make_unique<CurlTransport>(limits));
    }
    // Steps (a millisecond's sleep a frame) until the request is done; false after about 5 s.
    bool Finish(const WebRequest& r) {
        return app.StepUntil(
            [&] {
                if (!r.IsDone()) std::this_thread::sleep_for(milliseconds(1));
                return r.IsDone();
            },
            5000);
    }
};

TEST(HttpsTransport, ACompressedAnswerFromATrustedServerIsDecoded) {
    LoopbackHttpsServer server({.status = 200, .body = kBody});
    ASSERT_TRUE(server.Ready());
    HttpsApp c(Limits(server));
    auto request = WebRequest::Get(server.Url("/v7/weather/3d?location=101010100&lang=zh"));
    ASSERT_TRUE(c.Finish(request));
    EXPECT_EQ(request.Error(), nullptr) << *request.Error();
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), kBody);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].find("Accept-Encoding:"), std::string::npos) << server.Requests()[0];
}

TEST(HttpsTransport, ASelfSignedCertificateTheClientDoesNotTrustIsRefused) {
    LoopbackHttpsServer server({.status = 200, .body = kBody});
    ASSERT_TRUE(server.Ready());
    HttpsApp c(Limits(server, false));
    auto request = WebRequest::Get(server.Url("/v7/weather/3d"));
    ASSERT_TRUE(c.Finish(request));
    ASSERT_NE(request.Error(), nullptr);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_TRUE(request.Text().empty());
    EXPECT_TRUE(server.Requests().empty());  // nothing was asked over the refused connection
}

TEST(HttpsTransport, AnAnswerThatStallsOrDripsTooSlowlyTimesOutAndAQuickDripCompletes) {
    struct Case {
        const char* what;
        Pace pace;
        milliseconds drip;
        bool completes;
    };
    for (const Case& k : {Case{"never answers", Pace::Never, milliseconds(0), false},
                          Case{"a byte every 10 ms", Pace::Drip, milliseconds(10), true},
                          Case{"a byte every 200 ms", Pace::Drip, milliseconds(200), false}}) {
        SCOPED_TRACE(k.what);
        LoopbackHttpsServer server({.status = 200, .body = kBody, .pace = k.pace, .drip = k.drip});
        ASSERT_TRUE(server.Ready());
        HttpsApp c(Limits(server));
        const auto start = std::chrono::steady_clock::now();
        auto request = WebRequest::Get(server.Url("/v7/weather/3d"));
        ASSERT_TRUE(c.Finish(request));
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  milliseconds(4000));  // bounded by the total limit
        EXPECT_EQ(request.Error() == nullptr, k.completes);
        EXPECT_EQ(request.Text(), k.completes ? kBody : "");
    }
}

}  // namespace
}  // namespace globe::test
