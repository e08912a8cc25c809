/*
 * Checks how a web request gets from start to answer, first with a canned transport and then with
 * curl talking to a loopback server. A request goes to the installed transport, stepping the app
 * polls that transport, and the finished answer reaches the request handle and the coroutine
 * awaiting it. The transport is set through a static call, so both fixtures start an app and then
 * install their own transport before any request is made. The cases cover error statuses,
 * cancellation, completion order, redaction of keys and the size limit.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/CannedWebTransport.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/WebRequest.h"
#include "tests/io/LoopbackHttpServer.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace globe::test {
namespace {

// Runs one request inside a coroutine owned by a component, so hiding or destroying its object can
// be seen to end the transfer. The result stays empty until the await resumes, which lets a test
// tell "still waiting" from "finished with an error".
class Fetcher : public Component {
public:
    std::optional<WebRequest> result;
    long resumedInFrame = -1;

    FrameTask Fetch(std::string url) {
        auto request = WebRequest::Get(std::move(url));
        co_await request;
        resumedInFrame = Time::FrameCount();
        // The local handle dies with the coroutine frame; this copy keeps the answer readable
        // afterwards.
        result = request;
    }
};

// Members are built in order: the app first, then the object and its component inside it, and last
// the constructor body installs the transport. WebRequest takes ownership there, so the raw
// pointer only serves to steer answers and read what was recorded.
struct CannedApp {
    TestApp app{{.boot = false}};
    CannedWebTransport* transport = nullptr;
    GameObject* object = GameObject::Create("fetcher");
    Fetcher* fetcher = object->AddComponent<Fetcher>();

    CannedApp() {
        auto canned = std::make_unique<CannedWebTransport>();
        transport = canned.get();
        WebRequest::SetTransport(std::move(canned));
    }
};

TEST(WebRequest, AFrameTaskGoesOnWithTheAnswerInALaterFrameThanTheTransferFinished) {
    CannedApp c;
    c.fetcher->StartCoroutine(c.fetcher->Fetch("http://weather-lookup.test/a?x=1"));
    ASSERT_EQ(c.transport->urls, std::vector<std::string>{"http://weather-lookup.test/a?x=1"});
    c.app.Step(3);
    EXPECT_FALSE(c.fetcher->result);  // nothing answered yet: the task keeps waiting
    ASSERT_TRUE(c.transport->Reply(WebResponse::Http(200, "{\"ok\":1}")));
    // If the count is 7 here, the reply is polled in frame 8 and the task has to resume in frame 9
    // or later, because the check below is strictly greater.
    const long replied = Time::FrameCount() + 1;  // polled at the start of the next frame
    ASSERT_TRUE(c.app.StepUntil([&] { return c.fetcher->result.has_value(); }, 10));
    EXPECT_GT(c.fetcher->resumedInFrame, replied);
    EXPECT_TRUE(c.fetcher->result->IsDone());
    EXPECT_EQ(c.fetcher->result->Error(), nullptr);
    EXPECT_EQ(c.fetcher->result->ResponseCode(), 200);
    EXPECT_EQ(c.fetcher->result->Text(), "{\"ok\":1}");
    EXPECT_EQ(WebRequest::Running(), 0);
}

// An error is a null pointer on success and a message otherwise. A 404 still hands over its body,
// while a transport failure has a message and no text.
TEST(WebRequest, TransportFailuresAndHttpErrorStatusesAreErrors) {
    struct Case {
        WebResponse answer;
        const char* error;  // null: no error
        const char* text;
    };
    const Case cases[] = {
        {WebResponse::Http(200, "body"), nullptr, "body"},
        {WebResponse::Http(204, ""), nullptr, ""},
        {WebResponse::Http(404, "missing"), "HTTP error 404", "missing"},
        {WebResponse::Http(500, ""), "HTTP error 500", ""},
        {WebResponse::Failure("Could not resolve host: weather-lookup.test"),
         "Could not resolve host: weather-lookup.test", ""},
    };
    for (const auto& k : cases) {
        CannedApp c;
        // Answers by callback, so no Reply call is needed. The case outlives the app built in this
        // pass, which is why a reference capture holds.
        c.transport->answer = [&](const std::string&) { return k.answer; };
        c.fetcher->StartCoroutine(c.fetcher->Fetch("http://weather-lookup.test/"));
        ASSERT_TRUE(c.app.StepUntil([&] { return c.fetcher->result.has_value(); }, 10)) << k.answer.status;
        const WebRequest& r = *c.fetcher->result;
        if (k.error) {
            ASSERT_NE(r.Error(), nullptr) << k.answer.status;
            EXPECT_EQ(*r.Error(), k.error);
        } else {
            EXPECT_EQ(r.Error(), nullptr) << k.answer.status;
        }
        EXPECT_EQ(r.Text(), k.text);
        EXPECT_EQ(r.ResponseCode(), k.answer.status);
    }
}

// Both ways of losing the owner must cancel exactly once and leave nothing pending, so that a late
// reply finds no transfer to answer.
TEST(WebRequest, HidingOrDestroyingTheOwnerCancelsTheTransfer) {
    for (bool destroy : {false, true}) {
        CannedApp c;
        c.fetcher->StartCoroutine(c.fetcher->Fetch("http://weather-lookup.test/"));
        c.app.Step();
        ASSERT_EQ(c.transport->pending.size(), 1u);
        if (destroy)
            GameObject::Destroy(c.object);
        else
            c.object->SetActive(false);
        // Destroy takes effect during a step, so the cancellation is checked only after this one.
        c.app.Step();
        EXPECT_EQ(c.transport->cancelled, 1) << destroy;
        EXPECT_TRUE(c.transport->pending.empty());
        EXPECT_EQ(WebRequest::Running(), 0);
        EXPECT_FALSE(c.transport->Reply(WebResponse::Http(200, "late")));
        c.app.Step(2);
        // A destroyed object takes its Fetcher along, so the pointer may be read only when the
        // object was merely hidden.
        if (!destroy) {
            EXPECT_FALSE(c.fetcher->result);
        }
    }
}

TEST(WebRequest, RequestsCompleteEachWithItsOwnAnswerInAnyOrder) {
    CannedApp c;
    auto first = WebRequest::Get("http://weather-lookup.test/1");
    auto second = WebRequest::Get("http://weather-lookup.test/2");
    // Returning nullopt leaves a transfer pending. The second request is therefore answered while
    // the first waits, until the callback is replaced below.
    c.transport->answer = [](const std::string& url) -> std::optional<WebResponse> {
        if (url.ends_with("/2")) return WebResponse::Http(200, "two");
        return std::nullopt;
    };
    c.app.Step(2);
    EXPECT_FALSE(first.IsDone());
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Text(), "two");
    c.transport->answer = [](const std::string&) { return WebResponse::Http(200, "one"); };
    c.app.Step(2);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Text(), "one");
}

// No app is created here. The request must come back already done with an error, and its
// completion already done too, so code awaiting it would not wait for a poll that never comes.
TEST(WebRequest, WithoutAnEngineARequestFailsAtOnce) {
    auto request = WebRequest::Get("http://weather-lookup.test/");
    ASSERT_TRUE(request.IsDone());
    ASSERT_NE(request.Error(), nullptr);
    EXPECT_TRUE(request.Completion().Done());
}

// The value ends at the next ampersand, at a space or at the end of the text. "monkey=" stays as
// it is because the whole parameter name has to match, and an empty value still gets the ellipsis.
TEST(WebRequest, TheKeyQueryValueIsRedacted) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://h.test/v2?location=x&key=made-up-test-key&number=1",
         "https://h.test/v2?location=x&key=…&number=1"},
        {"https://h.test/v2?key=abc", "https://h.test/v2?key=…"},
        {"GET https://h.test/?a=1&key=abc failed", "GET https://h.test/?a=1&key=… failed"},
        {"https://h.test/?monkey=abc&key=", "https://h.test/?monkey=abc&key=…"},
        {"no parameters at all", "no parameters at all"},
    };
    for (auto [text, redacted] : cases) EXPECT_EQ(WebRequest::Redacted(text), redacted);
}

// The real transport against a listener of our own on the loopback interface.
struct CurlApp {
    TestApp app{{.boot = false}};
    CurlApp() { WebRequest::SetTransport(std::make_unique<CurlTransport>()); }
    // Real transfers need wall-clock time while headless frames pass quickly, so each unfinished
    // check sleeps 2 ms. With 2500 steps that allows roughly five seconds before giving up.
    bool Finish(const WebRequest& r) {
        return app.StepUntil([&] {
            if (!r.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return r.IsDone();
        }, 2500);
    }
};

// The body has a "code" of its own that must not affect the outcome: only the HTTP status 404
// makes an error. The request line shows that the key reaches the server unredacted.
TEST(CurlTransport, GetsTheBodyAndStatusFromAServer) {
    CurlApp c;
    for (int status : {200, 404}) {
        LoopbackHttpServer server(status, R"({"code":"200"})");
        ASSERT_NE(server.port, 0);
        auto request = WebRequest::Get(server.Url("/v7/weather/3d?location=101010100&key=secret&lang=zh"));
        ASSERT_TRUE(c.Finish(request));
        EXPECT_EQ(request.ResponseCode(), status);
        EXPECT_EQ(request.Text(), R"({"code":"200"})");
        EXPECT_EQ(request.Error() != nullptr, status == 404);
        const std::string line = "GET /v7/weather/3d?location=101010100&key=secret&lang=zh HTTP/1.1";
        EXPECT_EQ(server.RequestLines(), std::vector<std::string>{line});
    }
}

TEST(CurlTransport, AnAnswerBeyondOneMegabyteIsAFailure) {
    CurlApp c;
    // The limit is inclusive: 1,048,576 bytes arrive whole, and one byte more is refused with no
    // partial text left behind.
    for (size_t size : {size_t{1} << 20, (size_t{1} << 20) + 1}) {
        LoopbackHttpServer server(200, std::string(size, ' '));
        auto request = WebRequest::Get(server.Url("/big"));
        ASSERT_TRUE(c.Finish(request));
        const bool refused = size > (size_t{1} << 20);
        EXPECT_EQ(request.Error() != nullptr, refused) << size;
        if (refused) {
            EXPECT_NE(request.Error()->find("larger than 1 MB"), std::string::npos) << *request.Error();
            EXPECT_TRUE(request.Text().empty());
        } else {
            EXPECT_EQ(request.Text().size(), size);
        }
    }
}

TEST(CurlTransport, ARefusedConnectionIsAnErrorThatShowsNeitherTheUrlNorTheKey) {
    CurlApp c;
    // Drops lines logged earlier, so the log checks at the end speak of this request alone.
    Log::ClearRecent();
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) +
                            "/v2/city/lookup?location=x&key=secret";
    auto request = WebRequest::Get(url);
    ASSERT_TRUE(c.Finish(request));
    ASSERT_NE(request.Error(), nullptr);
    EXPECT_FALSE(request.Error()->empty());
    // No HTTP answer was received, so there is no status to report and the code stays 0.
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(request.Error()->find("secret"), std::string::npos) << *request.Error();
    EXPECT_EQ(request.Error()->find("/v2/city/lookup"), std::string::npos) << *request.Error();
    EXPECT_TRUE(Log::Contains("key=…"));
    EXPECT_FALSE(Log::Contains("secret"));
}

TEST(CurlTransport, DroppingARequestMidTransferLeavesNothingRunning) {
    CurlApp c;
    LoopbackHttpServer server(200, "{}");
    {
        auto request = WebRequest::Get(server.Url("/slow"));
        c.app.Step();
        EXPECT_EQ(WebRequest::Running(), 1);
    }
    EXPECT_EQ(WebRequest::Running(), 0);
    // Steps on while the server still exists, so the transport polls again after the drop.
    c.app.Step(3);
}

}  // namespace
}  // namespace globe::test
