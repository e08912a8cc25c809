#pragma once
// A multicast callback list, the engine's form of an event with any number of listeners.
// Listeners are removed by the token Add returned, or all at once by owner. Raising is safe while
// listeners add or remove listeners (those changes apply from the next raise).
#include <cstdint>
#include <functional>
#include <vector>

namespace globe {

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    // `owner` lets a component drop all of its listeners at once; it is only compared, never used.
    Token Add(std::function<void(Args...)> fn, const void* owner = nullptr) {
        listeners.push_back({++lastToken, owner, std::move(fn)});
        return lastToken;
    }
    void Remove(Token token) {
        std::erase_if(listeners, [token](const Listener& l) { return l.token == token; });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(listeners, [owner](const Listener& l) { return l.owner == owner; });
    }
    void Clear() { listeners.clear(); }
    bool HasOwner(const void* owner) const {
        for (const auto& l : listeners)
            if (l.owner == owner) return true;
        return false;
    }
    size_t Count() const { return listeners.size(); }
    bool Empty() const { return listeners.empty(); }

    void Raise(Args... args) const {
        auto snapshot = listeners;  // listeners may change the list while we run
        for (auto& l : snapshot) {
            bool stillThere = false;
            for (auto& current : listeners) stillThere |= current.token == l.token;
            if (stillThere && l.fn) l.fn(args...);
        }
    }

private:
    struct Listener {
        Token token;
        const void* owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Listener> listeners;
    Token lastToken = 0;
};

}  // namespace globe
