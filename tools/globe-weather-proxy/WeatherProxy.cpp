/*
 * Answers browser requests for two weather endpoints by asking the service with the key filled in.
 * A GET reaches the handler set up in Server's constructor, which passes path and query to
 * Forwarder; that builds the upstream URL from a fixed table, fetches it with curl and returns
 * status and body. Requests share only the Forwarder's constant configuration, since each transfer
 * has its own curl handle and buffer. Bind has to succeed before Run, which blocks until Stop is
 * called from another thread.
 */
#include "WeatherProxy.h"

#include <curl/curl.h>
#include <httplib.h>

#include <array>
#include <chrono>
#include <mutex>

namespace globe::weatherproxy {
namespace {

// The service's two endpoints and the query parameters each takes, in the order the service's own
// clients send them; "key" marks where the key goes.
struct Endpoint {
    std::string_view path;
    // A pointer to member lets the table stay constexpr while the host is read from the Config at
    // run time.
    std::string Config::*base;
    // Unused slots stay empty and must come last, because UpstreamUrl stops at the first empty
    // name.
    std::array<std::string_view, 4> names;
};
constexpr std::array<Endpoint, 2> kEndpoints{{
    {"/v2/city/lookup", &Config::lookupBase, {"location", "key", "number", "lang"}},
    {"/v7/weather/3d", &Config::forecastBase, {"location", "key", "lang"}},
}};

// A weather answer is a few kilobytes; a compressed body can unpack to gigabytes.
constexpr size_t kMaxAnswerBytes = 1 << 20;
// A city name or a location id is short; a long value is not one.
constexpr size_t kMaxValueBytes = 256;

const char* const kJson = "application/json; charset=utf-8";

// Percent-encodes a value so that it cannot add parameters of its own: "a&b" becomes "a%26b". curl
// allocates the result, so curl_free must release it; a failed escape yields an empty value.
std::string Escaped(CURL* curl, const std::string& value) {
    char* escaped = curl_easy_escape(curl, value.data(), static_cast<int>(value.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

// curl's write callback, called once per piece of the body. curl decodes compressed data first, so
// the limit counts unpacked bytes. Returning less than it was given makes the transfer fail, which
// Forward turns into 502.
size_t Append(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    if (body->size() + size * count > kMaxAnswerBytes) return 0;  // curl ends the transfer
    body->append(data, size * count);
    return size * count;
}

std::string CodeBody(int status) {
    return "{\"code\":\"" + std::to_string(status) + "\"}";
}

// What a client sent, fit for a log line: printable ASCII only, and not too long.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += c >= 0x20 && c < 0x7f ? c : '?';
    if (text.size() > 200) out += "...";
    return out;
}

// Global set-up is done once per process, before a Forwarder can start transfers on several
// threads.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Forwarder::Forwarder(Config c) : config(std::move(c)) {
    InitCurlOnce();
}

std::string Forwarder::Redacted(std::string text) const {
    // An empty key would be found at position 0 every time, and the loop would never end.
    if (config.key.empty()) return text;
    for (size_t at; (at = text.find(config.key)) != std::string::npos;)
        text.replace(at, config.key.size(), "…");
    return text;
}

std::optional<std::string> Forwarder::UpstreamUrl(std::string_view path, const Params& params) const {
    // After the prefix is cut off, the rest must equal a table path exactly:
    // "/weather/v7/weather/3d" leaves "/v7/weather/3d", while "/weatherx/v7/weather/3d" leaves
    // "x/v7/weather/3d" and matches nothing.
    if (!path.starts_with(config.prefix)) return std::nullopt;
    path.remove_prefix(config.prefix.size());
    for (const Endpoint& e : kEndpoints) {
        if (path != e.path) continue;
        CURL* curl = curl_easy_init();
        if (!curl) return std::nullopt;
        std::string url = config.*e.base + std::string(e.path);
        char separator = '?';
        // A value that is too long is only noted here, so the handle is still cleaned up before
        // returning. The limit applies to the key as well.
        bool fits = true;
        for (std::string_view name : e.names) {
            if (name.empty()) break;
            std::string value;
            if (name == "key") {
                value = config.key;  // whatever key the client may have sent is dropped
            } else if (auto it = params.find(std::string(name)); it != params.end()) {
                value = it->second;
            } else {
                // A parameter the client left out is omitted, not sent empty. A lookup with
                // location=Paris and lang=en ends in "?location=Paris&key=...&lang=en".
                continue;
            }
            fits = fits && value.size() <= kMaxValueBytes;
            url += separator + std::string(name) + "=" + Escaped(curl, value);
            separator = '&';
        }
        curl_easy_cleanup(curl);
        if (!fits) return std::nullopt;
        return url;
    }
    return std::nullopt;
}

Reply Forwarder::Forward(std::string_view path, const Params& params) const {
    const std::optional<std::string> url = UpstreamUrl(path, params);
    if (!url) return {404, CodeBody(404)};
    CURL* e = curl_easy_init();
    if (!e) return {502, CodeBody(502)};
    std::string body;
    curl_easy_setopt(e, CURLOPT_URL, url->c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its status and body go back to the client like any other answer.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, config.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps curl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, config.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, config.totalMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "globe-weather-proxy");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(e);
    long status = 0;
    // Must be read before the handle is cleaned up. The status stays 0 when no response arrived.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(e);
    // Error statuses from the service, such as 401 or 500, pass through with their own body; only
    // a failed transfer or a status outside 200 to 599 becomes 502, and any partial body is
    // dropped.
    if (code != CURLE_OK || status < 200 || status > 599) return {502, CodeBody(502)};
    return {static_cast<int>(status), std::move(body)};
}

struct Server::Impl {
    Impl(Config config, LogLine log) : forwarder(std::move(config)), log(std::move(log)) {}
    Forwarder forwarder;
    LogLine log;
    httplib::Server http;
};

Server::Server(Config config, LogLine log) : impl(std::make_unique<Impl>(std::move(config), std::move(log))) {
    httplib::Server& http = impl->http;
    // The handlers keep this pointer; it stays valid because Impl lives on the heap and owns the
    // http server that calls them.
    Impl* self = impl.get();
    http.set_payload_max_length(4096);
    http.set_read_timeout(5);
    http.set_write_timeout(5);
    // Matches every path, so the Forwarder alone decides what is unknown and its 404 has the same
    // JSON form.
    http.Get(".*", [self](const httplib::Request& request, httplib::Response& response) {
        Params params(request.params.begin(), request.params.end());
        Reply reply = self->forwarder.Forward(request.path, params);
        response.status = reply.status;
        response.set_header("Cache-Control", "no-store");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_content(reply.body, kJson);
    });
    const auto refuse = [](const httplib::Request&, httplib::Response& response) {
        response.status = 405;
        response.set_header("Allow", "GET");
        response.set_content(CodeBody(405), kJson);
    };
    http.Post(".*", refuse).Put(".*", refuse).Delete(".*", refuse).Patch(".*", refuse).Options(".*", refuse);
    // Also covers errors httplib raises itself, such as an oversized body. Answers that already
    // have a body are left as they are.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) response.set_content(CodeBody(response.status), kJson);
    });
    http.set_logger([self](const httplib::Request& request, const httplib::Response& response) {
        if (self->log)
            self->log(self->forwarder.Redacted(Printable(request.method) + " " + Printable(request.path) +
                                               " " + std::to_string(response.status)));
    });
}

Server::~Server() {
    Stop();
}

int Server::Bind(const std::string& host, int port) {
    // Both branches give the bound port or -1, though httplib reports a fixed port only as true or
    // false.
    if (port == 0) return impl->http.bind_to_any_port(host);
    return impl->http.bind_to_port(host, port) ? port : -1;
}

bool Server::Run() {
    return impl->http.listen_after_bind();
}

void Server::Stop() {
    if (impl) impl->http.stop();
}

}  // namespace globe::weatherproxy
