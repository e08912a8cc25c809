/*
 * Runs GET requests over a replaceable transport and delivers their results on the main thread.
 * Get registers a request under a new id and starts the transfer; a callback before each engine
 * update polls the transport, and Finish posts the response to the request's shared state and
 * completes its task. The table of running requests is shared and has no lock, so its users must
 * stay on one thread.
 */
#include "engine/io/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#ifdef __EMSCRIPTEN__
#include "engine/io/FetchTransport.h"
#else
#include "engine/io/CurlTransport.h"
#endif
#include "engine/io/ThreadedTransport.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Startup.h"

#include <map>

namespace globe {

// Shared between the request and a pending delivery. An id of 0 means no transfer was started.
struct WebRequest::State {
    int id = 0;
    long startedFrame = 0;
    bool done = false;
    bool failed = false;
    WebResponse response;
    std::shared_ptr<Task<>::State> completion = std::make_shared<Task<>::State>();

    ~State();
};

namespace {

struct Requests {
    std::unique_ptr<WebTransport> transport;
    const Engine* polledBy = nullptr;  // the engine whose frames poll the transport
    // Weak, so the table does not keep an abandoned request alive; its destructor can then run and
    // cancel the transfer.
    std::map<int, std::weak_ptr<WebRequest::State>> running;
    // Not reset between engines, so a request that outlives its engine cannot cancel a newer one
    // with the same id.
    int lastId = 0;
};

Requests& R() {
    static Requests r;
    return r;
}

// Hands a finished transfer to its request in the asynchronous phase of a later frame than its start.
void Finish(const std::shared_ptr<WebRequest::State>& s, WebResponse response) {
    R().running.erase(s->id);
    // A transport error takes precedence over the status. A 404 without one becomes "HTTP error
    // 404", and the body stays readable.
    if (response.error.empty() && response.status >= 400)
        response.error = "HTTP error " + std::to_string(response.status);
    response.error = WebRequest::Redacted(response.error);
    MainThread::Post(s->startedFrame, [s, response = std::move(response)]() mutable {
        s->response = std::move(response);
        s->failed = !s->response.error.empty();
        // The result is in place before Complete, so code it resumes can read it.
        s->done = true;
        s->completion->Complete();
    });
}

void Poll() {
    auto& r = R();
    if (!r.transport) return;
    for (auto& [id, response] : r.transport->Poll()) {
        auto it = r.running.find(id);
        if (it == r.running.end()) continue;
        auto s = it->second.lock();
        if (!s) {
            r.running.erase(it);
            continue;
        }
        if (!response.error.empty())
            Log::Debug("web request {} failed: {}", id, WebRequest::Redacted(response.error));
        Finish(s, std::move(response));
    }
}

WebTransport& Transport(Engine& engine) {
    auto& r = R();
#ifdef __EMSCRIPTEN__
    if (!r.transport) r.transport = std::make_unique<FetchTransport>();
#else
    if (!r.transport) r.transport = std::make_unique<ThreadedTransport>(std::make_unique<CurlTransport>());
#endif
    // Adds the polling callback once per engine, however many requests are made.
    if (r.polledBy != &engine) {
        engine.BeforeUpdate().Add([] { Poll(); });
        r.polledBy = &engine;
    }
    return *r.transport;
}

void FailRunning(const std::string& why) {
    // Moved out first because Finish erases from the shared table, which would disturb a loop over
    // it.
    auto running = std::move(R().running);
    for (auto& [id, weak] : running)
        if (auto s = weak.lock()) Finish(s, WebResponse::Failure(why));
}

}  // namespace

WebRequest::State::~State() {
    // Reached when the last holder lets go; a request still under way is cancelled.
    if (done || id == 0) return;
    auto& r = R();
    r.running.erase(id);
    if (r.transport) r.transport->Cancel(id);
}

WebRequest WebRequest::Get(std::string url) {
    WebRequest request;
    request.state = std::make_shared<State>();
    request.completion = Task<>(request.state->completion);
    auto& s = *request.state;
    Engine* engine = Engine::Current();
    if (!engine) {
        s.response = WebResponse::Failure("no engine runs");
        // Without an engine the request comes back already failed.
        s.failed = s.done = true;
        s.completion->done = true;
        return request;
    }
    auto& r = R();
    s.id = ++r.lastId;
    s.startedFrame = Time::FrameCount();
    // Registered before Begin, since Poll drops responses whose id it does not find.
    r.running.emplace(s.id, request.state);
    Log::Debug("web request {}: GET {}", s.id, Redacted(url));
    Transport(*engine).Begin(s.id, url);
    return request;
}

bool WebRequest::IsDone() const { return state && state->done; }

const std::string* WebRequest::Error() const {
    return state && state->done && state->failed ? &state->response.error : nullptr;
}

const std::string& WebRequest::Text() const {
    static const std::string none;
    return state && state->done ? state->response.text : none;
}

long WebRequest::ResponseCode() const { return state && state->done ? state->response.status : 0; }

// Replaces the value of each "key=" parameter: "q?key=abc&x=1" becomes "q?key=…&x=1". "monkey=1"
// is unchanged, because "key=" must start the text or follow "?" or "&".
std::string WebRequest::Redacted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    constexpr std::string_view name = "key=";
    size_t i = 0;
    while (i < text.size()) {
        const bool atParameter =
            text.substr(i, name.size()) == name && (i == 0 || text[i - 1] == '?' || text[i - 1] == '&');
        if (!atParameter) {
            out += text[i++];
            continue;
        }
        out += name;
        out += "…";
        i += name.size();
        constexpr std::string_view ends = "&# \t\r\n\"'<>";
        while (i < text.size() && ends.find(text[i]) == std::string_view::npos) ++i;
    }
    return out;
}

void WebRequest::SetTransport(std::unique_ptr<WebTransport> transport) {
    // Must precede the swap, as the old transport's transfers can no longer report afterwards.
    FailRunning("the request was cancelled");
    auto& r = R();
    r.transport = std::move(transport);
    if (Engine* engine = Engine::Current(); engine && r.transport) Transport(*engine);
}

// Finished transfers awaiting delivery are not counted.
int WebRequest::Running() { return static_cast<int>(R().running.size()); }

// Each engine starts with no transfers and a fresh transport; an engine that ends drops its transfers.
GLOBE_ON_ENGINE_START(WebRequests) {
    R().running.clear();
    R().transport.reset();
    // Cleared so that a new engine at the same address still gets its callback.
    R().polledBy = nullptr;
}

GLOBE_ON_ENGINE_STOP(WebRequests) {
    R().running.clear();
    R().transport.reset();
    R().polledBy = nullptr;
}

}  // namespace globe
