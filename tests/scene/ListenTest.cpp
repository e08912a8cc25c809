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
    GameObject::DestroyImmediate(now->gameObject());
    stays->gameObject()->SetActive(false);  // hidden, it still listens
    changed.Raise(3);
    EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(changed.Count(), 1u);  // the two dead ones dropped out as it raised

    // Its owner can still end it early, as with any listener.
    changed.RemoveOwner(stays);
    changed.Raise(4);
    EXPECT_EQ(stays->heard, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace globe::test
