// globe-weather-proxy: the weather service's two endpoints for clients that must not hold its key (the
// browser build). Listens on 127.0.0.1:8081 unless told otherwise; see WeatherProxy.h for what it
// forwards.
#include "WeatherProxy.h"

#include <pthread.h>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

using globe::weatherproxy::Config;

constexpr const char* kUsage =
    "usage: globe-weather-proxy [--listen HOST:PORT] [--prefix PATH] [--key-file FILE]\n"
    "                           [--lookup-host HOST] [--forecast-host HOST] [--upstream BASE-URL] [--ca-file "
    "FILE]\n"
    "The key comes from --key-file (its first line) or GLOBE_WEATHER_KEY, the hosts from the options or\n"
    "GLOBE_WEATHER_LOOKUP_HOST and GLOBE_WEATHER_FORECAST_HOST; --upstream sends both endpoints to one base\n"
    "instead (a local stand-in of the service). Default listen address 127.0.0.1:8081, prefix /weather.\n";

// The default status 2 is for bad arguments or settings; failures while reading the key file,
// binding or serving pass 1.
int Fail(const std::string& why, int code = 2) {
    std::cerr << "globe-weather-proxy: " << why << "\n";
    return code;
}

// An unset variable reads as empty, so callers need only one test. Building a string from a null
// pointer would be undefined.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    // The environment supplies the starting values, so --lookup-host and --forecast-host override
    // it.
    std::string host = "127.0.0.1", keyFile, lookupHost = Env("GLOBE_WEATHER_LOOKUP_HOST"),
                forecastHost = Env("GLOBE_WEATHER_FORECAST_HOST"), upstream;
    int port = 8081;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc)
            return Fail(arg.starts_with("--") ? arg + " needs a value" : "unknown argument " + arg);
        const std::string value = argv[++i];
        if (arg == "--listen") {
            // Splitting at the last colon leaves earlier ones in the host: "::1:8081" gives host
            // "::1" and port 8081.
            const size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0)
                return Fail("--listen wants HOST:PORT, not " + value);
            host = value.substr(0, colon);
            try {
                size_t used = 0;
                port = std::stoi(value.substr(colon + 1), &used);
                // stoi stops at the first character that is no digit, so the count it used must
                // equal the length of the port text: "80x" uses 2 of 3 and is refused. The throw
                // shares the message below. Port 0 is allowed and means any free port.
                if (used != value.size() - colon - 1 || port < 0 || port > 65535)
                    throw std::out_of_range("port");
            } catch (const std::exception&) {
                return Fail("--listen wants a port from 0 to 65535, not " + value.substr(colon + 1));
            }
        } else if (arg == "--prefix") {
            // Endpoint paths start with a slash of their own, so a prefix ending in one could not
            // match them. That also refuses "/" alone; the root is given as an empty value.
            if (!value.empty() && (value.front() != '/' || value.back() == '/'))
                return Fail("--prefix wants a path like /weather, not " + value);
            config.prefix = value;
        } else if (arg == "--key-file") {
            keyFile = value;
        } else if (arg == "--lookup-host") {
            lookupHost = value;
        } else if (arg == "--forecast-host") {
            forecastHost = value;
        } else if (arg == "--upstream") {
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                return Fail("--upstream wants an http:// or https:// URL, not " + value);
            upstream = value;
        } else if (arg == "--ca-file") {
            config.caFile = value;
        } else {
            return Fail("unknown option " + arg);
        }
    }
    // A key file takes precedence over the environment. An empty file fails in getline and is
    // reported as unreadable.
    if (!keyFile.empty()) {
        std::ifstream in(keyFile);
        if (!in || !std::getline(in, config.key)) return Fail("cannot read the key file " + keyFile, 1);
    } else {
        config.key = Env("GLOBE_WEATHER_KEY");
    }
    // Trailing white space, such as the carriage return of a Windows line ending, would otherwise
    // be sent as part of the key. The cast is needed because isspace is undefined for negative
    // values.
    while (!config.key.empty() && std::isspace(static_cast<unsigned char>(config.key.back())))
        config.key.pop_back();
    if (config.key.empty()) return Fail("no weather key: give --key-file FILE or set GLOBE_WEATHER_KEY");
    // --upstream wins over both host settings. Its trailing slashes go because each endpoint path
    // begins with one, and joining them would give "//v7/weather/3d".
    if (!upstream.empty()) {
        while (upstream.ends_with('/')) upstream.pop_back();
        config.lookupBase = config.forecastBase = upstream;
    } else {
        if (lookupHost.empty() || forecastHost.empty())
            return Fail(
                "no weather hosts: give --lookup-host and --forecast-host or set GLOBE_WEATHER_LOOKUP_HOST "
                "and GLOBE_WEATHER_FORECAST_HOST");
        config.lookupBase = "https://" + lookupHost;
        config.forecastBase = "https://" + forecastHost;
    }

    // SIGINT and SIGTERM end the server from a thread of their own, never from inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This has to come before any thread is started: new threads inherit the mask, and a signal
    // reaching a thread that did not block it would end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Copied because config is moved into the server just below, and the start-up message still
    // needs the prefix.
    const std::string prefix = config.prefix;
    globe::weatherproxy::Server server(
        std::move(config), [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // Binding before the signal thread starts lets a failure simply return, and gives the real
    // port for the message when 0 was asked for.
    const int bound = server.Bind(host, port);
    if (bound < 0) return Fail("cannot listen on " + host + ":" + std::to_string(port), 1);
    // Ends the server on SIGINT or SIGTERM; left running when the server stops by itself.
    std::thread([&server, stopSignals] {
        int signal = 0;
        // Takes a blocked signal as an ordinary return value, so Stop runs in normal thread
        // context. Run then returns in the main thread.
        sigwait(&stopSignals, &signal);
        server.Stop();
    }).detach();
    // Printed after a successful bind and flushed, so a program reading this output can learn the
    // port before Run blocks.
    std::cout << "globe-weather-proxy: listening on http://" << host << ":" << bound << prefix << "/"
              << std::endl;
    const bool served = server.Run();
    return served ? 0 : Fail("the server stopped on an error", 1);
}
