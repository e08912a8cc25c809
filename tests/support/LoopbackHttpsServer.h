#pragma once
// An HTTPS listener on 127.0.0.1 for transport tests, with a self-signed certificate made for it when it
// starts (by the openssl command). Every connection gets one canned answer, always gzip-compressed as the
// weather service sends it, at the pace asked for: at once, never (the request is read and the
// connection held open), or its body a byte at a time. Loopback only; never reaches a network.
#include "tests/support/TestApp.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace globe::test {

class LoopbackHttpsServer {
public:
    enum class Pace { AtOnce, Never, Drip };
    struct Answer {
        int status = 200;
        std::string body;
        Pace pace = Pace::AtOnce;
        std::chrono::milliseconds drip{0};  // between two bytes of the body, for Pace::Drip
    };

    explicit LoopbackHttpsServer(Answer answer);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // False when the certificate could not be made or the port not opened.
    bool Ready() const { return port != 0 && context != nullptr; }
    // "127.0.0.1:port", to stand for a host name.
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    std::string Url(const std::string& target) const { return "https://" + Host() + target; }
    // The server's certificate, to be trusted by a client that should reach it.
    std::string CertificateFile() const { return (folder.Path() / "cert.pem").string(); }
    // The request heads seen so far (request line and headers).
    std::vector<std::string> Requests();

private:
    void Serve();
    void Answer1(void* ssl);

    Answer answer;
    TempDir folder{"globe-https"};
    void* context = nullptr;  // SSL_CTX
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread worker;
    std::mutex mutex;
    std::vector<std::string> requests;
};

}  // namespace globe::test
