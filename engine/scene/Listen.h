#pragma once
// Listeners that live as long as their component: `Listen(event, this, fn)` adds `fn` to `event`, and the
// listener leaves the event as the component is destroyed (right after its OnDestroy), so no OnDestroy has
// to pair a removal with each Add and the event's listener list holds only the living. A hidden or disabled
// component still hears the event (its life, not its state, bounds the listener);
// `event.RemoveOwner(this)` ends it earlier. Either side may go first.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <utility>

namespace globe {

template <class... Args, class Fn>
typename Event<Args...>::Token Listen(Event<Args...>& event, Component* owner, Fn fn) {
    auto token = event.Add(
        [alive = Ref<Component>(owner), fn = std::move(fn)](Args... args) {
            if (alive) fn(args...);
        },
        owner);
    owner->WhenDestroyed(event.Remover(token));
    return token;
}

}  // namespace globe
