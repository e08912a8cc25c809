#pragma once
// The engine's web transport: libcurl's multi interface, driven without blocking by one Poll a frame.
// Plain HTTP and HTTPS only, TLS peer and host verification always on, compressed answers accepted,
// redirects not followed, answers of more than 1 MB (decoded) refused as failures, and every transfer
// bounded in time: to connect, in all, and while its answer stalls. An error text names what failed,
// never the URL asked for.
#include "engine/io/WebTransport.h"

#include <memory>
#include <string>

namespace globe {

class CurlTransport : public WebTransport {
public:
    struct Limits {
        long connectMs = 10'000;
        long totalMs = 20'000;
        long stallSeconds = 10;  // below a byte a second for this long fails the transfer
        std::string caFile;      // certificates to trust in place of the system's; "" for the system's
        // The build settings' time-outs (BuildSettings.h).
        static Limits FromBuildSettings();
    };

    CurlTransport() : CurlTransport(Limits::FromBuildSettings()) {}
    explicit CurlTransport(Limits limits);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Begin(int id, const std::string& url) override;
    void Cancel(int id) override;
    std::vector<std::pair<int, WebResponse>> Poll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe
