#pragma once
// A multicast callback list, the engine's form of an event with any number of listeners.
// Listeners are removed by the token Add returned, or all at once by owner. Raising is safe while
// listeners add or remove listeners (those changes apply from the next raise), and while a listener
// destroys the object that holds the event (the raise then stops after that listener).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace globe {

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    // `owner` lets a component drop all of its listeners at once; it is only compared, never used.
    Token Add(std::function<void(Args...)> fn, const void* owner = nullptr) {
        state->listeners.push_back({++state->lastToken, owner, std::move(fn)});
        return state->lastToken;
    }
    void Remove(Token token) {
        std::erase_if(state->listeners, [token](const Listener& l) { return l.token == token; });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(state->listeners, [owner](const Listener& l) { return l.owner == owner; });
    }
    void Clear() { state->listeners.clear(); }
    // A call that removes the listener `token` later, and does nothing once this event is gone: for one
    // whose owner may outlive the event.
    std::function<void()> Remover(Token token) const {
        return [weak = std::weak_ptr<State>(state), token] {
            if (auto s = weak.lock())
                std::erase_if(s->listeners, [token](const Listener& l) { return l.token == token; });
        };
    }
    bool HasOwner(const void* owner) const {
        for (const auto& l : state->listeners)
            if (l.owner == owner) return true;
        return false;
    }
    size_t Count() const { return state->listeners.size(); }
    bool Empty() const { return state->listeners.empty(); }

    void Raise(Args... args) const {
        // The state outlives this event if a listener destroys its holder; `alive` tells us it did.
        std::shared_ptr<State> keep = state;
        std::weak_ptr<bool> alive = keep->alive;
        auto snapshot = keep->listeners;
        for (auto& l : snapshot) {
            if (alive.expired()) return;
            bool stillThere = false;
            for (auto& current : keep->listeners) stillThere |= current.token == l.token;
            if (stillThere && l.fn) l.fn(args...);
        }
    }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { state->alive.reset(); }

private:
    struct Listener {
        Token token;
        const void* owner;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::vector<Listener> listeners;
        Token lastToken = 0;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace globe
