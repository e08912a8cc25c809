/*
 * Two queues under one mutex link the callers to a worker thread: commands go in, finished
 * responses come out. The worker takes the whole command queue, runs it on the inner transport and
 * polls that transport once per tick or sooner when woken.
 */
#include "engine/io/ThreadedTransport.h"

#include <algorithm>
#include <utility>

namespace globe {

// The worker is the last member, so the rest exists before Run starts.
ThreadedTransport::ThreadedTransport(std::unique_ptr<WebTransport> i, std::chrono::milliseconds t)
    : inner(std::move(i)), tick(t), worker([this] { Run(); }) {}

ThreadedTransport::~ThreadedTransport() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void ThreadedTransport::Begin(int id, const std::string& url) {
    {
        std::lock_guard lock(mutex);
        cancelled.erase(id);
        commands.push_back({id, url, false});
    }
    wake.notify_all();
}

void ThreadedTransport::Cancel(int id) {
    {
        std::lock_guard lock(mutex);
        cancelled.insert(id);
        // Drops a result that arrived but was not yet collected.
        std::erase_if(finished, [id](const auto& f) { return f.first == id; });
        commands.push_back({id, {}, true});
    }
    wake.notify_all();
}

std::vector<std::pair<int, WebResponse>> ThreadedTransport::Poll() {
    std::lock_guard lock(mutex);
    return std::exchange(finished, {});
}

void ThreadedTransport::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        wake.wait_for(lock, tick, [this] { return stopping || !commands.empty(); });
        if (stopping) break;
        std::vector<Command> todo = std::exchange(commands, {});
        // Unlocked so that slow inner calls do not block callers.
        lock.unlock();
        for (const Command& c : todo) {
            if (c.cancel)
                inner->Cancel(c.id);
            else
                inner->Begin(c.id, c.url);
        }
        auto done = inner->Poll();
        lock.lock();
        // Checked again under the lock, since Cancel may have come during the unlocked work.
        for (auto& d : done)
            if (!cancelled.count(d.first)) finished.push_back(std::move(d));
    }
}

}  // namespace globe
