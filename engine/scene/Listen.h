#pragma once
// Listeners that live as long as their component: `Listen(event, this, fn)` adds `fn` to `event`, and once
// the component is destroyed `fn` is never called again and the listener drops out at the event's next
// raise, so no OnDestroy has to pair a removal with each Add. A hidden or disabled component still hears
// the event (its life, not its state, bounds the listener); `event.RemoveOwner(this)` ends it earlier.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <utility>

namespace globe {

template <class... Args, class Fn>
typename Event<Args...>::Token Listen(Event<Args...>& event, Component* owner, Fn fn) {
    using Token = typename Event<Args...>::Token;
    auto token = std::make_shared<Token>(0);
    // The listener lives inside the event and is only called while the event raises, so `event` is
    // there whenever it runs.
    *token = event.Add(
        [alive = Ref<Component>(owner), fn = std::move(fn), &event, token](Args... args) {
            if (!alive) {
                event.Remove(*token);
                return;
            }
            fn(args...);
        },
        owner);
    return *token;
}

}  // namespace globe
