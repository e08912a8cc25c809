#pragma once
// A same-origin proxy for the weather service: the app (a browser build above all) asks it for the
// service's two endpoints without a key, and it asks the service with the key added, so the key stays on
// the server. It forwards nothing else: only GET of the lookup and forecast paths (under its prefix), only
// their own query parameters, re-escaped, to the configured hosts; never the client's path, headers or
// key. The key never reaches a log line or an answer.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace globe::weatherproxy {

struct Config {
    std::string key;                  // the service's access key (secret)
    std::string lookupBase;           // "https://" + the lookup host (a loopback fake in tests)
    std::string forecastBase;         // "https://" + the forecast host
    std::string prefix = "/weather";  // the path the proxy is reached under ("" for the root)
    long connectMs = 10000;
    long totalMs = 20000;
    std::string caFile;  // certificates to trust instead of the system's ("" for the system's)
};

// The query as the client sent it: name to value, decoded.
using Params = std::multimap<std::string, std::string>;

struct Reply {
    int status = 0;
    std::string body;
};

class Forwarder {
public:
    explicit Forwarder(Config config);

    // The service's URL for a request of `path` with `params` (key included), or none when the path is
    // not one of the service's two endpoints under the prefix, or a value is too long.
    std::optional<std::string> UpstreamUrl(std::string_view path, const Params& params) const;
    // Asks the service and hands back its status and body; a transfer that fails (no answer, a time-out,
    // over 1 MB) is 502 with a small JSON body, an unknown path 404.
    Reply Forward(std::string_view path, const Params& params) const;
    // `text` with every occurrence of the key replaced by "…".
    std::string Redacted(std::string text) const;

private:
    Config config;
};

// The proxy's HTTP server. Logs one line per request (method, path without its query, status, time) to
// `log`.
class Server {
public:
    using LogLine = std::function<void(const std::string&)>;
    Server(Config config, LogLine log);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds `host`:`port` (0: any free port); the port bound, or -1 when it could not be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop (from another thread); false when it could not.
    bool Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe::weatherproxy
