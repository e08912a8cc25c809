#pragma once
// Hand-over of finished background work to the main thread, and the background workers themselves.
// Work started with RunInBackground runs on a worker; its result reaches the awaiting task on the main
// thread, in the asynchronous phase of a later frame than the one that started it, never the same frame.
// With `SetDeterministic(true)` (tests, tools) that phase waits for work started in earlier frames, so a
// read started in frame N completes exactly in frame N + 1.
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>

namespace globe {

class MainThread {
public:
    // Queues `fn` to run on the main thread; `startedFrame` is the frame the work belongs to.
    // Safe from any thread.
    static void Post(long startedFrame, std::function<void()> fn);
    // Runs a job on a worker thread.
    static void RunOnWorker(std::function<void()> job);

    // Engine use: runs what is due for this frame.
    static void Drain();
    static void SetDeterministic(bool deterministic);
    // Engine use: starts and stops the workers (Stop runs nothing more that was queued).
    static void StartWorkers(int count);
    static void StopWorkers();
    // Whether the main thread may wait for a worker (true on the desktop). Where it may not (a browser's
    // main thread), StopWorkers lets the workers go without joining them: each ends after its job.
    static void SetMayBlock(bool mayBlock);
    // Work items started and not yet handed over.
    static int Pending();
    // Waits at most `seconds` until the work started in earlier frames is ready to hand over (at once
    // where the main thread may not block); false when some is still running.
    static bool AwaitEarlierWork(double seconds);

    // Engine use by RunInBackground: counts work that has been started but not posted yet.
    static void BeginWork(long startedFrame);
    static void EndWork(long startedFrame);
};

// Runs `work` on a worker and completes the returned task with its result on the main thread.
// An exception in `work` fails the task.
template <class T>
Task<T> RunInBackground(std::function<T()> work) {
    auto state = std::make_shared<typename Task<T>::State>();
    const long frame = Time::FrameCount();
    MainThread::BeginWork(frame);
    MainThread::RunOnWorker([state, frame, work = std::move(work)]() mutable {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        MainThread::Post(frame, [state, value = std::move(value), error]() mutable {
            if (error) {
                state->error = error;
                detail::LogTaskFailure(error);
            } else {
                state->value = std::move(value);
            }
            state->Complete();
        });
        MainThread::EndWork(frame);
    });
    return Task<T>(state);
}

}  // namespace globe
