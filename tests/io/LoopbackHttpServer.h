/*
 * Listens on a loopback port and serves connections one at a time on a worker thread, which reads
 * a request up to the end of its headers, stores its first line and sends the response built in
 * the constructor. The test's thread uses the port and copies the stored lines under a mutex.
 * Destruction raises a flag, joins the worker and then closes the socket, so the worker does not
 * poll a closed descriptor.
 */
#pragma once
// A tiny plain-HTTP listener on 127.0.0.1 for transport tests: answers every connection with one canned
// response and records the request lines it saw. Loopback only; never reaches a network.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace globe::test {

class LoopbackHttpServer {
public:
    LoopbackHttpServer(int status, std::string body) {
        response = "HTTP/1.1 " + std::to_string(status) + " Canned\r\n" + "Content-Type: application/json\r\n" +
                   "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in address is still zero here, so bind picks a free one and getsockname writes
        // it back for the test to use.
        socklen_t size = sizeof address;
        auto* at = reinterpret_cast<sockaddr*>(&address);
        // On failure port stays 0 and no worker starts, which is why the destructor asks joinable
        // first.
        if (::bind(listener, at, size) != 0 || ::listen(listener, 8) != 0 || ::getsockname(listener, at, &size) != 0)
            return;
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stopping = true;
        if (worker.joinable()) worker.join();
        ::close(listener);
    }

    // A port on 127.0.0.1 where nothing listens (bound for a moment, then closed).
    static int RefusingPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(s);
        return ntohs(address.sin_port);
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port) + target;
    }
    std::vector<std::string> RequestLines() {
        std::lock_guard lock(mutex);
        return requestLines;
    }

    int port = 0;

private:
    void Serve() {
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            // The 50 ms limit lets an idle worker look at stopping again; a bare accept would
            // block the join.
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                // Stored before the response goes out, so a client that has its answer finds its
                // line here.
                std::lock_guard lock(mutex);
                requestLines.push_back(request.substr(0, request.find("\r\n")));
            }
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string response;
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread worker;
    std::mutex mutex;
    std::vector<std::string> requestLines;
};

}  // namespace globe::test
