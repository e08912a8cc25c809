#pragma once
// What the weather clients share: the service's configured hosts and key, or the proxy that adds the key
// on its side, the network-error toast and reading an answer's JSON body and its "code".
#include "engine/io/JsonValue.h"
#include "engine/io/WebRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace globe::app::WeatherService {

// Raised by both clients when the request itself fails.
inline constexpr std::string_view NetworkErrorToast = "网络错误,查询失败!";

// The configured access key and hosts ("" when not configured).
std::string Key();
std::string LookupHost();
std::string ForecastHost();
// The configured proxy's base URL without a trailing "/" ("" when there is none).
std::string ProxyBase();
// Where an endpoint's requests go: the proxy's base + `path` when a proxy is configured, else "https://"
// + `host` + `path`.
std::string EndpointUrl(const std::string& host, std::string_view path);
// The key's query parameter ("&key=" + the key); "" through a proxy, which adds it itself, so the key
// never leaves a build that names a proxy.
std::string KeyParameter();

// Raised by both clients in place of a request when the service is not configured.
std::string NotConfiguredToast();

// True when a proxy is configured, or an access key and `host` are. Without either it logs an info line
// saying so (each time); with a key but no host it logs once in the process that the hosts are not
// configured.
bool Configured(const std::string& host);

struct Answer {
    JsonValue body;
    std::string code;  // the body's "code", as text
};
// The parsed body of a finished request and its "code"; none, with a warning naming `what`, when the
// body is not JSON (or nests too deep) or has no "code". Callers treat none as a failed transfer.
std::optional<Answer> ReadAnswer(const WebRequest& request, std::string_view what);

}  // namespace globe::app::WeatherService
