#pragma once
// The engine's web transport: libcurl's multi interface, driven without blocking by one Poll a frame.
// Plain HTTP and HTTPS only, TLS peer and host verification always on, compressed answers accepted,
// redirects not followed, answers of more than 1 MB (decoded) refused as failures. An error text names
// what failed, never the URL asked for.
#include "engine/io/WebTransport.h"

#include <memory>

namespace globe {

class CurlTransport : public WebTransport {
public:
    CurlTransport();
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
