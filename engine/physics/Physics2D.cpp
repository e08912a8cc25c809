#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Startup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace globe {
namespace {

// Two colliders that overlap, side 0 the one enabled first when the overlap began.
struct Contact {
    std::array<Ref<Collider2D>, 2> side;
    std::array<std::uint64_t, 2> order{};  // their order of enabling then
    std::array<bool, 2> told{};            // the side had its OnTriggerEnter2D and awaits the exit
    bool over = false;                     // ended: no more enters for it
};
using ContactList = std::vector<std::shared_ptr<Contact>>;

struct State {
    std::vector<Collider2D*> enabled;  // in order of enabling
    ContactList contacts;              // current overlaps, in the order they began
    std::uint64_t lastOrder = 0;
};

State& S() {
    static State state;
    return state;
}

int owner = 0;  // the step's listener on the engine's input hooks

using Key = std::pair<const Collider2D*, const Collider2D*>;
Key KeyOf(const Collider2D* a, const Collider2D* b) {
    return std::less<const Collider2D*>()(a, b) ? Key{a, b} : Key{b, a};
}

bool Present(const Collider2D* c) { return c && c->IsActiveAndEnabled(); }

// Being destroyed: marked for it, or itself or an ancestor already being torn down.
bool Dying(const GameObject* o) {
    for (; o; o = o->Parent())
        if (o->MarkedForDestruction() || !o->transform()->IsActiveAndEnabled()) return true;
    return false;
}

void SortByOrder(ContactList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const std::shared_ptr<Contact>& a, const std::shared_ptr<Contact>& b) {
                         return a->order < b->order;
                     });
}

// OnTriggerEnter2D or OnTriggerExit2D on every enabled component of the object of `self`.
void Tell(Collider2D* self, const Ref<Collider2D>& other, bool enter) {
    std::vector<Ref<Component>> targets;
    for (auto& c : self->gameObject()->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        Collider2D* o = other.Get();
        if (!o) return;
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (enter)
            Guarded("OnTriggerEnter2D", c->Name(), [c, o] { c->OnTriggerEnter2D(*o); });
        else
            Guarded("OnTriggerExit2D", c->Name(), [c, o] { c->OnTriggerExit2D(*o); });
    }
}

}  // namespace

const std::vector<Collider2D*>& Physics2D::AllColliders() { return S().enabled; }

std::vector<Collider2D*> Physics2D::OverlapPoint(Vector2 worldPoint) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : S().enabled)
        if (c->IsActiveAndEnabled() && c->OverlapPoint(worldPoint)) out.push_back(c);
    return out;
}

void Physics2D::Attach(Engine& engine) {
    if (engine.OnInput().HasOwner(&owner)) return;
    engine.OnInput().Add([] { Guarded("a 2-D overlap step", "the 2-D physics", &Physics2D::Step); }, &owner);
}

void Physics2D::ResetForNewEngine() { S() = State{}; }

void Physics2D::Added(Collider2D* collider) {
    State& s = S();
    s.enabled.push_back(collider);
    collider->enableOrder = ++s.lastOrder;
    // The first 2-D collider joins the frame, as the first canvas does for the UI.
    if (Engine* engine = Engine::Current()) Attach(*engine);
}

void Physics2D::Removed(Collider2D* collider) { std::erase(S().enabled, collider); }

void Physics2D::Step() {
    State& s = S();

    // Which pairs overlap now, before any handler runs.
    std::vector<Collider2D*> live;
    for (Collider2D* c : s.enabled)
        if (c->IsActiveAndEnabled()) live.push_back(c);
    std::vector<std::pair<Collider2D*, Collider2D*>> pairs;  // in order of enabling
    std::set<Key> overlapping;
    // Only pairs with a trigger count, so without one no shape needs placing (a map of regions waiting
    // for a dragged piece costs nothing while none is dragged).
    const bool anyTrigger = std::any_of(live.begin(), live.end(), [](Collider2D* c) { return c->isTrigger; });
    for (size_t i = 0; anyTrigger && i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (!live[i]->isTrigger && !live[j]->isTrigger) continue;
            if (live[i]->gameObject() == live[j]->gameObject()) continue;
            if (!Shape2D::Overlap(live[i]->WorldShape(), live[j]->WorldShape())) continue;
            pairs.emplace_back(live[i], live[j]);
            overlapping.insert(KeyOf(live[i], live[j]));
        }

    // Overlaps that go on, that ended and that began.
    ContactList kept, ended, began;
    std::set<Key> known;
    for (auto& contact : s.contacts) {
        Collider2D* a = contact->side[0].Get();
        Collider2D* b = contact->side[1].Get();
        if (Present(a) && Present(b) && overlapping.contains(KeyOf(a, b))) {
            known.insert(KeyOf(a, b));
            kept.push_back(contact);
        } else {
            contact->over = true;
            ended.push_back(contact);
        }
    }
    for (auto& [a, b] : pairs) {
        if (known.contains(KeyOf(a, b))) continue;
        auto contact = std::make_shared<Contact>();
        contact->side = {Ref<Collider2D>(a), Ref<Collider2D>(b)};
        contact->order = {a->enableOrder, b->enableOrder};
        kept.push_back(contact);
        began.push_back(contact);
    }
    s.contacts = std::move(kept);
    SortByOrder(ended);

    // Handlers run from here on and may hide, disable or destroy anything: every side is read anew.
    for (auto& contact : ended)
        for (int k = 0; k < 2; ++k) {
            Collider2D* self = contact->side[k].Get();
            if (!contact->told[k] || !Present(self) || !contact->side[1 - k]) continue;
            contact->told[k] = false;
            Tell(self, contact->side[1 - k], false);
        }
    for (auto& contact : began)
        for (int k = 0; k < 2 && !contact->over; ++k) {
            Collider2D* self = contact->side[k].Get();
            if (!Present(self) || !Present(contact->side[1 - k].Get())) continue;
            contact->told[k] = true;
            Tell(self, contact->side[1 - k], true);
        }
}

void Physics2D::Destroyed(Collider2D* collider) {
    // The other side hears of it now, while the collider can still be handed to it.
    State& s = S();
    ContactList gone;
    for (auto it = s.contacts.begin(); it != s.contacts.end();) {
        if ((*it)->side[0].Get() == collider || (*it)->side[1].Get() == collider) {
            gone.push_back(*it);
            it = s.contacts.erase(it);
        } else {
            ++it;
        }
    }
    SortByOrder(gone);
    for (auto& contact : gone) {
        contact->over = true;
        int k = contact->side[0].Get() == collider ? 1 : 0;
        Collider2D* self = contact->side[k].Get();
        if (!contact->told[k] || !Present(self) || Dying(self->gameObject())) continue;
        contact->told[k] = false;
        Tell(self, contact->side[1 - k], false);
    }
}

GLOBE_ON_ENGINE_START(Physics2DState) { Physics2D::ResetForNewEngine(); }

}  // namespace globe
