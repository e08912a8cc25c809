// The small members of the family: the flip-book's frame index and cycle, and the parts that appear,
// swap or go after a fixed time.
#include "tests/shows/ShowFixture.h"

#include "app/shows/CloudIconControl.h"
#include "app/shows/CountryDollConsole.h"
#include "app/shows/CountryFlagConsole.h"
#include "app/shows/DestroyForTime.h"
#include "app/shows/DollFlagAnimationControl.h"
#include "app/shows/VisibleMeshForTime.h"

namespace globe::app::test {
namespace {

// Checks the flip-book's index arithmetic on plain numbers, then runs the components on live
// frames. The live tests build a part, attach the member under test, restart the clock and look at
// the scene as time passes. The timed parts share one loop: each case builds its own model and
// returns a predicate, which must be false shortly before the due time and true shortly after.
TEST(FlipBook, TheFrameIndexSpreadsTheTexturesOverTheStayAndNeverPassesTheLast) {
    struct Case {
        float time;
        int stay;
        size_t count, expected;
    };
    // Four textures over 2 s get 0.5 s each, so 0.49 s gives index 0, 0.5 s gives 1 and 1.99 s
    // gives 3. At 2 s and 5 s the index holds at 3. A zero stay, an empty list or a negative time
    // gives 0.
    for (const Case& c : {Case{0, 2, 4, 0}, Case{0.49f, 2, 4, 0}, Case{0.5f, 2, 4, 1}, Case{1.99f, 2, 4, 3}, Case{2, 2, 4, 3},
                          Case{5, 2, 4, 3}, Case{1, 0, 4, 0}, Case{1, 2, 0, 0}, Case{-1, 2, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.time << " of " << c.stay << " s over " << c.count);
        EXPECT_EQ(CloudIconControl::FrameIndex(c.time, c.stay, c.count), c.expected);
    }
}

TEST_F(ShowTest, TheFlipBookShowsEachTextureInTurnAndStartsAgainAfterItsStay) {
    Start();
    auto* book = Part("Cloud")->AddComponent<CloudIconControl>();
    book->payMat = std::make_shared<Material>();
    // Widths 1 to 4 serve as labels, so the material's texture can be told by its width.
    for (int i = 0; i < 4; ++i) book->texture.push_back(std::make_shared<Texture>(i + 1, 1));
    book->TimeStay = 2;
    std::vector<int> seen;
    RestartClock();
    Watch(4.5, [&] {
        const int w = book->payMat->mainTexture->Width();
        // Records changes only, since a texture stays for several frames.
        if (seen.empty() || seen.back() != w) seen.push_back(w);
    });
    // 4.5 s hold two full cycles of 2 s and the start of a third, hence the single 1 at the end.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
}

TEST_F(ShowTest, TimedPartsAppearSwapOrGoAtTheirTimes) {
    struct Case {
        const char* name;
        float at;  // seconds after the model appears
        std::function<std::function<bool()>(GameObject*)> build;  // adds the member, returns "has it happened"
    };
    const Case cases[] = {
        {"a doll shows at 4.01 s", 4.01f, [](GameObject* m) {
             auto* c = m->AddComponent<CountryDollConsole>();
             GameObject* doll = ShowTest::Part("Doll", m, false);
             doll->transform()->SetLocalScale(Vector3::zero);
             c->doll = doll;
             return [doll] { return doll->ActiveSelf() && doll->transform()->LocalScale() == Vector3::one; };
         }},
        {"a country's flag swaps at 3.01 s", 3.01f, [](GameObject* m) {
             auto* c = m->AddComponent<CountryFlagConsole>();
             c->Flag1 = ShowTest::Part("Flag1", m);
             GameObject* second = ShowTest::Part("Flag2", m, false);
             c->Flag2 = second;
             // Captured by value, because the predicate is called after this builder has returned.
             return [c, second] { return !c->Flag1 && second->ActiveSelf(); };
         }},
        {"a doll's flag swaps at 3 s", 3, [](GameObject* m) {
             auto* c = m->AddComponent<DollFlagAnimationControl>();
             c->Flag1 = ShowTest::Part("Flag1", m);
             GameObject* second = ShowTest::Part("Flag2", m, false);
             c->Flag2 = second;
             return [c, second] { return !c->Flag1 && second->ActiveSelf(); };
         }},
        {"a part goes after its time", 2.5f, [](GameObject* m) {
             GameObject* spark = ShowTest::Part("Spark", m);
             spark->AddComponent<DestroyForTime>()->time = 2.5f;
             // The spark is destroyed while the predicate still asks about it, so it is held by a
             // Ref, not a raw pointer.
             Ref<GameObject> ref(spark);
             return [ref] { return !ref; };
         }},
        {"a mesh hidden by itself shows again", 1.5f, [](GameObject* m) {
             GameObject* mesh = ShowTest::Part("Mesh", m);
             auto* c = mesh->AddComponent<VisibleMeshForTime>();
             // The member's target is its own object: it must be hidden at 1.4 s and shown again
             // by 1.6 s, though the member sits on the hidden object.
             c->GO = mesh;
             c->timer = 1.5f;
             return [mesh] { return mesh->ActiveSelf(); };
         }},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* model = Part("Model");
        auto happened = c.build(model);
        RestartClock();
        app->Step();
        // The margin is two frames of 0.05 s: a doll due at 4.01 s is checked at 3.91 s and 4.11
        // s.
        AdvanceTo(c.at - 0.1);
        EXPECT_FALSE(happened());
        AdvanceTo(c.at + 0.1);
        EXPECT_TRUE(happened());
        GameObject::Destroy(model);
        // Lets the destruction take effect before the next case builds its model.
        app->Step();
    }
}

}  // namespace
}  // namespace globe::app::test
