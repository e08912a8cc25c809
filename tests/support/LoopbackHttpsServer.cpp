/*
 * Makes a throwaway key and certificate, opens a TLS listener on a port the system picks, and
 * serves it from one worker thread. The worker takes connections one after another: handshake,
 * read the request head, record it, then send the canned answer at its pace. Only the request list
 * is shared under the mutex, and an atomic flag tells the worker to end. Destruction sets that
 * flag and joins the worker before the socket and TLS context it uses are released.
 */
#include "tests/support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstdlib>

namespace globe::test {
namespace {

std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // 16: gzip framing
    // deflateBound needs the initialised stream, and room for its worst case lets the single
    // Z_FINISH call below write everything.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(Answer a) : answer(std::move(a)) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test program
    const std::string dir = folder.Path().string();
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
    // Each early return leaves context null and port 0, so Ready() is false and no worker exists
    // for the destructor to join.
    if (std::system(make.c_str()) != 0) return;
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_file(ctx, CertificateFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, (dir + "/key.pem").c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        return;
    }
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays 0, so bind picks a free port and getsockname writes the chosen one back into
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* at = reinterpret_cast<sockaddr*>(&address);
    if (::bind(listener, at, size) != 0 || ::listen(listener, 8) != 0 ||
        ::getsockname(listener, at, &size) != 0) {
        SSL_CTX_free(ctx);
        return;
    }
    // Set before the thread starts, because Serve reads context without a lock.
    context = ctx;
    port = ntohs(address.sin_port);
    worker = std::thread([this] { Serve(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    stopping = true;
    if (worker.joinable()) worker.join();
    if (listener >= 0) ::close(listener);
    SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

std::vector<std::string> LoopbackHttpsServer::Requests() {
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackHttpsServer::Serve() {
    while (!stopping) {
        pollfd p{listener, POLLIN, 0};
        // The 20 ms timeout lets the loop notice stopping even when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context));
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) == 1) Answer1(ssl);  // a client that refuses the certificate ends here
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(client);
    }
}

void LoopbackHttpsServer::Answer1(void* handle) {
    SSL* ssl = static_cast<SSL*>(handle);
    std::string head;
    char buffer[4096];
    // Searches all bytes so far, so a blank line split between two reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    {
        std::lock_guard lock(mutex);
        requests.push_back(head.substr(0, head.find("\r\n\r\n")));
    }
    // The request is already recorded here, so a test can see it while its client waits. The
    // worker is held too, so no other connection is served until destruction.
    if (answer.pace == Pace::Never) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    const std::string body = Gzip(answer.body);
    const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                              " Canned\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (SSL_write(ssl, reply.data(), static_cast<int>(reply.size())) <= 0) return;
    if (answer.pace == Pace::AtOnce) {
        SSL_write(ssl, body.data(), static_cast<int>(body.size()));
        return;
    }
    // Checking stopping before each byte keeps destruction from waiting for the rest of a slow
    // body.
    for (char c : body) {
        if (stopping || SSL_write(ssl, &c, 1) <= 0) return;
        std::this_thread::sleep_for(answer.drip);
    }
}

}  // namespace globe::test
