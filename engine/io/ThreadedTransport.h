#pragma once
// Runs another transport on a thread of its own, so that a transfer's work (connecting, the TLS
// handshake, decompressing and gathering the body) never holds up a frame. Begin and Cancel hand the
// call to that thread; Poll, on the main thread, only collects what it finished. A cancelled transfer
// never reports, even when it finished just before.
#include "engine/io/WebTransport.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace globe {

class ThreadedTransport : public WebTransport {
public:
    explicit ThreadedTransport(std::unique_ptr<WebTransport> inner,
                               std::chrono::milliseconds tick = std::chrono::milliseconds(10));
    // Stops the thread; transfers still running are dropped with the inner transport.
    ~ThreadedTransport() override;
    ThreadedTransport(const ThreadedTransport&) = delete;
    ThreadedTransport& operator=(const ThreadedTransport&) = delete;

    void Begin(int id, const std::string& url) override;
    void Cancel(int id) override;
    std::vector<std::pair<int, WebResponse>> Poll() override;

private:
    struct Command {
        int id;
        std::string url;
        bool cancel;
    };
    void Run();

    std::unique_ptr<WebTransport> inner;  // used on the thread only
    const std::chrono::milliseconds tick;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Command> commands;
    std::vector<std::pair<int, WebResponse>> finished;
    std::set<int> cancelled;  // ids whose results are dropped
    bool stopping = false;
    std::thread worker;
};

}  // namespace globe
