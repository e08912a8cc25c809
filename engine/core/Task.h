#pragma once
// Asynchronous operations: `Task<T>` is a coroutine that starts at once and resumes on the main thread
// each time what it awaits completes (an engine read, another task).
//
//   Task<Table> Load(std::string name) {
//       auto bytes = co_await PackagedFiles::Read(name);   // resumes on the main thread, a later frame
//       co_return Parse(bytes);
//   }
//
// A failure inside (an exception, or FailTask) ends that task; every task awaiting it fails in turn, and
// nothing further happens: a task nobody awaits fails quietly with one debug log line at its origin.
// Awaiting a task from a frame task resumes the frame task in the frame after the task finished (the
// frame tasks of engine/scene bring that bridge).
//
// A member task of a class that says how long its tasks may run (TaskOwner: a component, until it is
// destroyed) ends quietly when it comes back from a co_await after that: nothing after the co_await runs,
// no member is touched, and the task fails as owner-gone for whoever awaits it. So a view's fill need not
// re-check a hand-written reference to itself after each read:
//
//   Task<> NameLabel::Fill(std::string file) {
//       auto bytes = co_await PackagedFiles::Read(file);   // ends here if the label went meanwhile
//       SetText(...);
//   }
//
// The owner is the object a member task runs on (or the first parameter of a free one, when it is taken
// by reference); a task that takes a Ref to its component instead is not ended.
#include "engine/core/Coroutine.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace globe {

// The error that carries a task's failure to its awaiters.
class TaskFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failure of a member task whose owner went while it waited (see TaskOwner).
class TaskOwnerGone : public TaskFailed {
public:
    TaskOwnerGone() : TaskFailed("its owner is gone") {}
};

// Ends the running task with a failure (key not found, undecodable file...).
[[noreturn]] void FailTask(const std::string& why);

// A class whose member tasks end with it: TaskLifetime() tells whether it is still there.
template <class Self>
concept TaskOwner = requires(Self& self) {
    { self.TaskLifetime() } -> std::convertible_to<std::function<bool()>>;
};

namespace detail {

void LogTaskFailure(const std::exception_ptr& error);

struct TaskStateBase {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
    std::vector<std::function<void()>> callbacks;

    void Complete() {
        done = true;
        auto w = std::move(waiters);
        auto c = std::move(callbacks);
        for (auto h : w) h.resume();
        for (auto& f : c) f();
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Every co_await of a task goes through this, so that a member task notices its owner's end as it resumes.
template <class Awaited>
struct OwnedWait {
    Awaited&& awaited;
    const std::function<bool()>& alive;
    bool await_ready() { return awaited.await_ready(); }
    template <class Handle>
    decltype(auto) await_suspend(Handle h) {
        return awaited.await_suspend(h);
    }
    decltype(auto) await_resume() {
        if (alive && !alive()) throw TaskOwnerGone();
        return awaited.await_resume();
    }
};

template <class T>
struct PromiseBase {
    PromiseBase() = default;
    // A member coroutine's promise is made with the object first (C++20 passes it for `this`).
    template <TaskOwner Self, class... Args>
    explicit PromiseBase(Self& self, Args&&...) : alive(self.TaskLifetime()) {}

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    // Empty for a task with no owner.
    std::function<bool()> alive;
    template <class Awaited>
    OwnedWait<Awaited> await_transform(Awaited&& awaited) {
        return {std::forward<Awaited>(awaited), alive};
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        LogTaskFailure(state->error);
        state->Complete();
    }
};

}  // namespace detail

// What every task offers whatever its value: its state and how it is awaited.
template <class T>
class TaskBase {
public:
    using State = detail::TaskState<T>;

    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<State> s) : state(std::move(s)) {}

    bool Done() const { return state && state->done; }
    bool Failed() const { return state && state->done && state->error; }
    bool Succeeded() const { return Done() && !state->error; }

    // Runs `fn` once the task is done (at once if it is), whatever the outcome.
    void Then(std::function<void()> fn) const {
        if (!state || state->done) {
            fn();
            return;
        }
        state->callbacks.push_back(std::move(fn));
    }

    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(std::coroutine_handle<> h) const { state->waiters.push_back(h); }

protected:
    std::shared_ptr<State> state;
};

template <class T = void>
class Task : public TaskBase<T> {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::PromiseBase<T> {
        using detail::PromiseBase<T>::PromiseBase;
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->Complete();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : TaskBase<T>(std::move(s)) {}

    // A task that has already finished with this value.
    static Task FromValue(T v) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(v));
        s->done = true;
        return Task(s);
    }

    // The value of a task that succeeded; otherwise none.
    const T* Value() const { return this->Succeeded() ? &*this->state->value : nullptr; }

    T await_resume() const {
        if (!this->state) throw TaskFailed("awaited an empty task");
        if (this->state->error) std::rethrow_exception(this->state->error);
        return *this->state->value;
    }
};

template <>
class Task<void> : public TaskBase<void> {
public:
    struct promise_type : detail::PromiseBase<void> {
        using detail::PromiseBase<void>::PromiseBase;
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Complete(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : TaskBase<void>(std::move(s)) {}
    static Task Completed() {
        auto s = std::make_shared<State>();
        s->done = true;
        return Task(s);
    }

    void await_resume() const {
        if (state && state->error) std::rethrow_exception(state->error);
    }
};

}  // namespace globe
