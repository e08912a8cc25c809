/*
 * Gives both weather clients one reading of the build settings and one way to read answers. The
 * proxy setting decides the rest: with a proxy, EndpointUrl ignores the host, KeyParameter is
 * empty and Configured needs neither host nor key. The settings are read again at each call, and
 * the only state kept here is the flag that limits one log line.
 */
#include "app/weather/WeatherService.h"

#include "app/content/language/Language.h"
#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"

namespace globe::app::WeatherService {

std::string Key() { return BuildSettings::Get(BuildSettings::WeatherKey); }
std::string LookupHost() { return BuildSettings::Get(BuildSettings::WeatherLookupHost); }
std::string ForecastHost() { return BuildSettings::Get(BuildSettings::WeatherForecastHost); }

std::string ProxyBase() {
    // Endpoint paths begin with "/", so trailing slashes are cut to avoid a double one: "base//"
    // becomes "base".
    std::string base = BuildSettings::Get(BuildSettings::WeatherProxy);
    while (base.ends_with('/')) base.pop_back();
    return base;
}

std::string EndpointUrl(const std::string& host, std::string_view path) {
    const std::string proxy = ProxyBase();
    return (proxy.empty() ? "https://" + host : proxy) + std::string(path);
}

std::string KeyParameter() { return ProxyBase().empty() ? "&key=" + Key() : std::string(); }

std::string NotConfiguredToast() {
    return Language::Get() == LanguageType::EN ? "Weather service not configured" : "天气服务未配置";
}

bool Configured(const std::string& host) {
    if (!ProxyBase().empty()) return true;
    if (Key().empty()) {
        Log::Info("neither a weather proxy nor a weather key is configured ({} or {} at build time or in the "
                  "environment)",
                  BuildSettings::WeatherProxy, BuildSettings::WeatherKey);
        return false;
    }
    if (!host.empty()) return true;
    // One flag serves both hosts: once a missing lookup host has been logged, a missing forecast
    // host is not, though false is still returned.
    static bool told = false;
    if (!told)
        Log::Info("the weather hosts are not configured ({} and {} at build time or in the environment)",
                  BuildSettings::WeatherLookupHost, BuildSettings::WeatherForecastHost);
    told = true;
    return false;
}

std::optional<Answer> ReadAnswer(const WebRequest& request, std::string_view what) {
    auto body = JsonValue::Parse(request.Text());
    if (!body) {
        Log::Warning("{}: the answer is not JSON", what);
        return std::nullopt;
    }
    // The service reports its own outcome in "code", apart from the transfer's, and the clients
    // cannot choose a branch without it.
    JsonValue code = (*body)["code"];
    if (code.IsNull()) {
        Log::Warning("{}: the answer has no code", what);
        return std::nullopt;
    }
    return Answer{*body, code.AsText()};
}

}  // namespace globe::app::WeatherService
