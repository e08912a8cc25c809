#include "engine/core/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace globe {
namespace {

struct Posted {
    long frame;
    std::function<void()> fn;
};

struct Queues {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable workPosted;
    std::deque<std::function<void()>> jobs;
    std::deque<Posted> posted;
    std::map<long, int> inFlight;  // started frame -> jobs not yet posted
    std::vector<std::thread> workers;
    // Workers of an earlier start end once they see a later generation.
    long generation = 0;
    bool deterministic = false;
#ifdef __EMSCRIPTEN__
    bool mayBlock = false;
#else
    bool mayBlock = true;
#endif

    // The program may end through exit() while an engine still runs (the display library does so when
    // its display goes away): workers left joinable here would make that exit an abort.
    ~Queues() {
        {
            std::lock_guard lock(mutex);
            ++generation;
        }
        workAvailable.notify_all();
        for (auto& t : workers)
            if (t.joinable()) mayBlock ? t.join() : t.detach();
    }
};

Queues& Q() {
    static Queues q;
    return q;
}

void WorkerLoop(long generation) {
    auto& q = Q();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(q.mutex);
            q.workAvailable.wait(lock, [&] { return q.generation != generation || !q.jobs.empty(); });
            if (q.jobs.empty()) return;  // stopped, and everything queued has run
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
        }
        job();
    }
}

bool EarlierWorkInFlight(const Queues& q, long frame) {
    return !q.inFlight.empty() && q.inFlight.begin()->first < frame;
}

}  // namespace

void MainThread::Post(long startedFrame, std::function<void()> fn) {
    auto& q = Q();
    {
        std::lock_guard lock(q.mutex);
        q.posted.push_back({startedFrame, std::move(fn)});
    }
    q.workPosted.notify_all();
}

void MainThread::BeginWork(long startedFrame) {
    std::lock_guard lock(Q().mutex);
    ++Q().inFlight[startedFrame];
}

void MainThread::EndWork(long startedFrame) {
    auto& q = Q();
    {
        std::lock_guard lock(q.mutex);
        auto it = q.inFlight.find(startedFrame);
        if (it != q.inFlight.end() && --it->second <= 0) q.inFlight.erase(it);
    }
    q.workPosted.notify_all();
}

void MainThread::RunOnWorker(std::function<void()> job) {
    auto& q = Q();
    bool runHere;
    {
        std::lock_guard lock(q.mutex);
        // Without workers (a tool that never started them, or shutdown) the job runs here; its result
        // still reaches the main thread in a later frame.
        runHere = q.workers.empty();
        if (!runHere) q.jobs.push_back(std::move(job));
    }
    if (runHere)
        job();
    else
        q.workAvailable.notify_one();
}

void MainThread::Drain() {
    auto& q = Q();
    const long frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    {
        std::unique_lock lock(q.mutex);
        if (q.deterministic)
            q.workPosted.wait(lock, [&] { return !EarlierWorkInFlight(q, frame); });
        for (auto it = q.posted.begin(); it != q.posted.end();) {
            if (it->frame < frame) {
                due.push_back(std::move(it->fn));
                it = q.posted.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& fn : due) fn();
}

bool MainThread::AwaitEarlierWork(double seconds) {
    auto& q = Q();
    const long frame = Time::FrameCount();
    std::unique_lock lock(q.mutex);
    if (!q.mayBlock) return !EarlierWorkInFlight(q, frame);
    return q.workPosted.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return !EarlierWorkInFlight(q, frame); });
}

void MainThread::SetDeterministic(bool deterministic) {
    std::lock_guard lock(Q().mutex);
    Q().deterministic = deterministic;
}

void MainThread::StartWorkers(int count) {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    while (static_cast<int>(q.workers.size()) < count) q.workers.emplace_back(WorkerLoop, q.generation);
}

void MainThread::SetMayBlock(bool mayBlock) {
    std::lock_guard lock(Q().mutex);
    Q().mayBlock = mayBlock;
}

void MainThread::StopWorkers() {
    auto& q = Q();
    std::vector<std::thread> workers;
    bool mayBlock = true;
    {
        std::lock_guard lock(q.mutex);
        ++q.generation;
        workers.swap(q.workers);
        mayBlock = q.mayBlock;
    }
    q.workAvailable.notify_all();
    for (auto& t : workers) mayBlock ? t.join() : t.detach();
    // Hand over what finished so that no awaiting task is left suspended; what that starts runs here.
    for (int round = 0; round < 8; ++round) {
        std::deque<Posted> posted;
        {
            std::lock_guard lock(q.mutex);
            posted.swap(q.posted);
        }
        if (posted.empty()) break;
        for (auto& p : posted) p.fn();
    }
    std::lock_guard lock(q.mutex);
    q.posted.clear();
    q.inFlight.clear();
}

int MainThread::Pending() {
    std::lock_guard lock(Q().mutex);
    int n = static_cast<int>(Q().posted.size());
    for (auto& [frame, count] : Q().inFlight) n += count;
    return n;
}

}  // namespace globe
