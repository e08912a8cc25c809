#include "tests/support/TestApp.h"

#include "engine/scene/Listen.h"

#include <gtest/gtest.h>

#include <vector>

namespace globe::test {
namespace {

struct Hearer : Component {
    std::vector<int> heard;
};

TEST(Listen, AListenerEndsWithItsComponentWhetherDestroyedAtTheEndOfTheFrameOrAtOnce) {
    TestApp app{{.boot = false}};
    Event<int> changed;
    auto* late = GameObject::Create("late")->AddComponent<Hearer>();
    auto* now = GameObject::Create("now")->AddComponent<Hearer>();
    auto* stays = GameObject::Create("stays")->AddComponent<Hearer>();
    for (Hearer* h : {late, now, stays}) Listen(changed, h, [h](int v) { h->heard.push_back(v); });
    changed.Raise(1);

    GameObject::Destroy(late->gameObject());
    changed.Raise(2);  // destroyed at the end of this frame: it still hears until then
    EXPECT_EQ(late->heard, (std::vector<int>{1, 2}));
    app.Step();
    EXPECT_EQ(changed.Count(), 2u);  // gone as its object went, before any further raise
    GameObject::DestroyImmediate(now->gameObject());
    EXPECT_EQ(changed.Count(), 1u);
    stays->gameObject()->SetActive(false);  // hidden, it still listens
    changed.Raise(3);
    EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3}));

    // Its owner can still end it early, as with any listener.
    changed.RemoveOwner(stays);
    changed.Raise(4);
    EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3}));
}

TEST(Listen, EitherTheEventOrTheComponentMayGoFirst) {
    TestApp app{{.boot = false}};
    auto* hearer = GameObject::Create("hearer")->AddComponent<Hearer>();
    auto* other = GameObject::Create("other")->AddComponent<Hearer>();
    {
        Event<int> shortLived;
        Listen(shortLived, hearer, [hearer](int v) { hearer->heard.push_back(v); });
        shortLived.Raise(1);
    }
    GameObject::DestroyImmediate(hearer->gameObject());  // its listener's event is already gone

    // A component removed on its own, or one destroyed by an earlier listener of the same raise, hears no
    // more and leaves the event.
    Event<int> changed;
    std::vector<int> heard;
    auto* killer = other->gameObject()->AddComponent<Hearer>();
    Listen(changed, killer, [&heard](int v) { heard.push_back(-v); });
    GameObject::Destroy(killer);
    app.Step();
    changed.Add([other](int) { GameObject::DestroyImmediate(other->gameObject()); });
    Listen(changed, other, [&heard](int v) { heard.push_back(v); });
    EXPECT_EQ(changed.Count(), 2u);
    changed.Raise(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(changed.Count(), 1u);
}

// A child's OnDestroy runs after its parent's: the parent, already destroyed, must not hear what it says.
struct Announcer : Component {
    Event<int>* event = nullptr;
    void OnDestroy() override { event->Raise(9); }
};

TEST(Listen, NoCallReachesAComponentAfterItsOnDestroy) {
    TestApp app{{.boot = false}};
    Event<int> changed;
    GameObject* parent = GameObject::Create("parent");
    auto* hearer = parent->AddComponent<Hearer>();
    std::vector<int> heard;
    Listen(changed, hearer, [&heard](int v) { heard.push_back(v); });
    GameObject::Create("child", parent->transform())->AddComponent<Announcer>()->event = &changed;
    app.Step();
    GameObject::DestroyImmediate(parent);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(changed.Empty());
}

}  // namespace
}  // namespace globe::test
