#pragma once
// Web requests: a GET that runs while the caller waits, awaitable from a frame task or a Task.
//
//   FrameTask Fetch(std::string url) {
//       auto request = WebRequest::Get(url);
//       co_await request;                      // goes on in a frame after the transfer finished
//       if (request.Error()) Log::Info("failed: {}", *request.Error());
//       else Use(request.Text());
//   }
//
// Transfers run on the engine's transport (libcurl's multi interface, polled once per frame before the
// per-frame updates, TLS verification always on). A finished transfer is handed over in the asynchronous
// phase of the frame (never in the frame that started it). A request whose every handle is gone before it
// finished is cancelled, so a frame task that ends (its object hidden or destroyed) drops its transfer.
// An HTTP status of 400 or above counts as an error too; the body is kept.
//
// The value of a query parameter named `key` never reaches a log line or an error text: it reads "key=…".
#include "engine/core/Task.h"
#include "engine/io/WebTransport.h"

#include <memory>
#include <string>
#include <string_view>

namespace globe {

class WebRequest {
public:
    // Starts a GET of `url` at once. With no running engine the request is done at once, with an error.
    static WebRequest Get(std::string url);

    bool IsDone() const;
    // Why the request failed (transport error or HTTP status of 400 and above); null while running and
    // when it succeeded.
    const std::string* Error() const;
    // The body received (empty while running and when nothing came).
    const std::string& Text() const;
    // The HTTP status; 0 while running and when no answer came.
    long ResponseCode() const;
    // Completes when the request is done (it never fails).
    Task<> Completion() const { return completion; }

    bool await_ready() const noexcept { return completion.await_ready(); }
    template <class Handle>
    void await_suspend(Handle h) const {
        completion.await_suspend(h);
    }
    void await_resume() const noexcept {}

    // `text` with the value of every `key` query parameter replaced by "…".
    static std::string Redacted(std::string_view text);

    // Replaces the transport of the running engine (each engine starts with libcurl's). Requests still
    // running on the old one end with an error.
    static void SetTransport(std::unique_ptr<WebTransport> transport);
    // Requests started and not handed over yet.
    static int Running();

    struct State;

private:
    std::shared_ptr<State> state;
    Task<> completion;
};

}  // namespace globe
