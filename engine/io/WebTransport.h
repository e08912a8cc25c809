#pragma once
// The seam between web requests and the machine. The engine's default transport is libcurl's multi
// interface (CurlTransport); tests put a CannedWebTransport in its place so that nothing reaches a network.
#include <string>
#include <utility>
#include <vector>

namespace globe {

// What a finished GET brought back.
struct WebResponse {
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string text;   // the body as received
    std::string error;  // why the transfer failed (no connection, bad certificate...); empty when it did not

    static WebResponse Http(long status, std::string text) { return {status, std::move(text), {}}; }
    static WebResponse Failure(std::string error) { return {0, {}, std::move(error)}; }
};

class WebTransport {
public:
    virtual ~WebTransport() = default;
    // Begins a GET of `url` under the id `id`; its outcome comes back from a later Poll.
    virtual void Begin(int id, const std::string& url) = 0;
    // Drops a transfer that has not finished; an unknown id is ignored.
    virtual void Cancel(int id) = 0;
    // Called on the main thread once per frame: moves the transfers along and returns those that finished.
    virtual std::vector<std::pair<int, WebResponse>> Poll() = 0;
};

}  // namespace globe
