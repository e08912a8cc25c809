#pragma once
// Frame tasks: coroutines owned by a component and stepped by the engine once per frame.
//
//   FrameTask Blink() {
//       for (int i = 0; i < 3; ++i) { Show(); co_await WaitSeconds(0.3f); Hide(); co_await WaitFrame(); }
//   }
//   StartCoroutine("Blink", Blink());
//
// A task runs at once until its first wait. Waits: WaitSeconds (scaled clock), WaitFrame (next frame),
// WaitEndOfFrame (after rendering of this frame), WaitUntil (a condition checked each frame), another
// FrameTask (runs at once, the caller goes on when it ends) and an asynchronous Task (goes on in the frame
// after it finished). A task ends when it returns, when it is stopped, when its component is destroyed and
// when its object is hidden. Anything else awaitable (a Task, a web request) is waited for by the
// scheduler: the frame task goes on in a frame after it is ready, never from inside whoever completes it.
// An exception inside ends the task with a debug log line.
#include "engine/core/Coroutine.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace globe {

class Component;
class FrameTask;
struct Routine;
struct WaitFrameAwaiter;
struct WaitSecondsAwaiter;
struct WaitEndOfFrameAwaiter;
struct WaitUntilAwaiter;
template <class A>
struct SchedulerWait;

// Resume: the scheduler resumes the routine's leaf again at once (a child task started or ended). Handing
// over through the scheduler instead of from inside a suspend keeps the call stack flat without relying on
// tail calls, which not every target has.
enum class WaitKind { None, Frame, Seconds, EndOfFrame, Until, Resume };

// The waits the scheduler knows itself; every other awaitable goes through SchedulerWait.
template <class A>
concept FrameWait = std::same_as<std::remove_cvref_t<A>, WaitFrameAwaiter> ||
                    std::same_as<std::remove_cvref_t<A>, WaitSecondsAwaiter> ||
                    std::same_as<std::remove_cvref_t<A>, WaitEndOfFrameAwaiter> ||
                    std::same_as<std::remove_cvref_t<A>, WaitUntilAwaiter> ||
                    std::same_as<std::remove_cvref_t<A>, FrameTask>;

class FrameTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Routine* routine = nullptr;
        Handle parent;
        bool failed = false;

        template <class A>
        decltype(auto) await_transform(A&& awaited) {
            if constexpr (FrameWait<A>)
                return std::forward<A>(awaited);
            else
                return SchedulerWait<A>{std::forward<A>(awaited)};
        }

        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    FrameTask() = default;
    explicit FrameTask(Handle h) : handle(h) {}
    FrameTask(FrameTask&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~FrameTask() {
        if (handle) handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a frame task runs it as a child of the awaiting task.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// One running frame task, as the scheduler keeps it.
struct Routine {
    int id = 0;
    std::string name;
    Component* owner = nullptr;
    FrameTask::Handle root;
    FrameTask::Handle leaf;  // the innermost task, the one that waits
    WaitKind wait = WaitKind::None;
    long waitFrame = 0;       // the frame in which the wait began
    double waitUntilTime = 0;  // for Seconds
    std::function<bool()> condition;  // for Until
    bool running = false;
    bool stopped = false;
    bool done = false;
    size_t slot = 0;  // place in the scheduler's list
};

struct WaitFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitSecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits, as a condition checked once per frame, for an awaitable of another kind (held by reference
// when it was named, by value when it was made in the co_await).
template <class A>
struct SchedulerWait {
    A awaited;
    bool await_ready() const noexcept { return awaited.await_ready(); }
    void await_suspend(FrameTask::Handle h) {
        WaitUntilAwaiter{[this] { return awaited.await_ready(); }}.await_suspend(h);
    }
    decltype(auto) await_resume() { return awaited.await_resume(); }
};

inline WaitFrameAwaiter WaitFrame() { return {}; }
inline WaitSecondsAwaiter WaitSeconds(float seconds) { return {seconds}; }
inline WaitEndOfFrameAwaiter WaitEndOfFrame() { return {}; }
inline WaitUntilAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }
inline WaitUntilAwaiter WaitWhile(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

// Engine use: the list of running frame tasks.
class FrameScheduler {
public:
    ~FrameScheduler();
    // Starts a task for `owner` and runs it to its first wait. Returns its id (0 if it ended at once).
    int Start(Component* owner, std::string name, FrameTask task);
    void Stop(int id);
    void StopNamed(Component* owner, const std::string& name);
    void StopAll(Component* owner);
    bool IsRunning(int id) const;
    // Resumes every task whose wait (frame, seconds or condition) is over.
    void ResumeReady();
    // Resumes every task waiting for the end of this frame.
    void ResumeEndOfFrame();
    size_t Count() const { return routines.size() - holes; }
    void Clear();

private:
    void Step(Routine& r);
    void Collect();
    void Free(std::unique_ptr<Routine>& slot, std::vector<FrameTask::Handle>& toDestroy);
    // Freed routines leave a null place, swept by the next Collect, so that stopping the tasks of N
    // destroyed components costs O(N).
    std::vector<std::unique_ptr<Routine>> routines;
    std::unordered_map<const Component*, std::vector<Routine*>> byOwner;
    size_t holes = 0;
    int lastId = 0;
    int iterating = 0;
};

}  // namespace globe
