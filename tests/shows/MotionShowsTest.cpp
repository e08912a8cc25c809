// The members that move a part every frame: the turners about their object's own axes, the insect's
// flights up and back that snap home and wait for its resting state, and the bobbing part that turns
// at its bounds.
#include "tests/shows/ShowFixture.h"

#include "app/shows/AutoRotate.h"
#include "app/shows/CloudRotate.h"
#include "app/shows/InsectFly.h"
#include "app/shows/ModleUpDownAnimation.h"
#include "app/shows/SatelliteRotatoSelf.h"

#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace globe::app::test {
namespace {

TEST_F(ShowTest, TheTurnersTurnAboutTheirObjectsOwnAxesAtTheirRates) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        Vector3 degreesPerSecond;
    };
    const Case cases[] = {
        {"AutoRotate about y", [](GameObject* o) { o->AddComponent<AutoRotate>()->mVector3 = {0, 30, 0}; }, {0, 30, 0}},
        {"AutoRotate about x", [](GameObject* o) { o->AddComponent<AutoRotate>()->mVector3 = {-12, 0, 0}; }, {-12, 0, 0}},
        {"CloudRotate", [](GameObject* o) { o->AddComponent<CloudRotate>(); }, {0, 0, 1}},
        {"SatelliteRotatoSelf", [](GameObject* o) { o->AddComponent<SatelliteRotatoSelf>(); }, {20, 0, 0}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Part("Turner");
        // A tilted start, so that turning about the world's axes would end elsewhere.
        const Quaternion start = Quaternion::Euler(35, 0, 50);
        o->transform()->SetLocalRotation(start);
        c.add(o);
        app->Step();  // the first update turns by the first frame
        RestartClock();
        const Quaternion first = o->transform()->LocalRotation();
        AdvanceTo(3);
        const Quaternion expected = first * Quaternion::Euler(c.degreesPerSecond * 3);
        EXPECT_LT(Quaternion::Angle(o->transform()->LocalRotation(), expected), 0.05f);
        EXPECT_LT(Quaternion::Angle(first, start), c.degreesPerSecond.Magnitude() * kFrame + 0.01f);
        GameObject::Destroy(o);
        app->Step();
    }
}

class InsectTest : public ShowTest {
protected:
    InsectFly* Build(const std::string& restingState) {
        GameObject* insect = Part("Butterfly");
        insect->transform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
        insect->transform()->SetLocalEulerAngles({0, 0, 30});  // its own y leans towards -x
        fly = insect->AddComponent<InsectFly>();
        fly->anim = AnimatorWith(insect, {});
        fly->animDefaultName = restingState;
        fly->speedFly = 0.1f;
        fly->timeFly = 2;
        RestartClock();
        return fly;
    }
    Vector3 Position() const { return fly->transform()->LocalPosition(); }
    InsectFly* fly = nullptr;
};

TEST_F(InsectTest, ItRisesAlongItsOwnUpForHalfTheFlightSinksBackAndSnapsHome) {
    Start("zh-CN", 0.01f);
    Build("idle");
    const Vector3 home{0.1f, 0.2f, 0.3f};
    const Vector3 up = Quaternion::Euler(0, 0, 30) * Vector3::up;
    double top = 0, topAt = 0;
    bool snapped = false;
    Watch(2.5, [&] {
        const float along = Vector3::Dot(Position() - home, up);
        if (along > top) top = along, topAt = Now();
        // Off its own up line it never goes.
        EXPECT_LT((Position() - home - up * along).Magnitude(), 1e-4f);
        if (Now() > 1.9 && Now() < 2.1 && Position() == home) snapped = true;
    });
    EXPECT_NEAR(top, 0.1, 0.005);  // 0.1 per second for 1 s
    EXPECT_NEAR(topAt, 1, 0.03);
    EXPECT_TRUE(snapped);
    EXPECT_LT(Vector3::Distance(fly->transform()->LocalEulerAngles(), {0, 0, 30}), 1e-3f);
    // Still in its resting state: it flies again.
    AdvanceTo(3.1);
    EXPECT_GT(Vector3::Dot(Position() - home, up), 0.05f);
}

TEST_F(InsectTest, ItStaysPutWhileItsAnimatorIsInAnotherState) {
    Start();
    Build("rest");  // the animator's only state is "idle"
    AdvanceTo(2);
    EXPECT_EQ(Position(), (Vector3{0.1f, 0.2f, 0.3f}));
    EXPECT_FALSE(fly->flyControl);
}

TEST_F(ShowTest, TheBobbingPartTurnsAtItsBoundsAndAZeroTimeHoldsItStill) {
    struct Case {
        float moveValue, moveTime;
        std::vector<double> turns;  // the times it turns round
    };
    Start("zh-CN", 0.01f);
    for (const Case& c : {Case{0.05f, 1, {0.5, 1.5, 2.5}}, Case{0.02f, 0.5f, {0.25, 0.75, 1.25, 1.75, 2.25, 2.75}}, Case{0.05f, 0, {}}}) {
        SCOPED_TRACE(testing::Message() << c.moveValue << " over " << c.moveTime << " s");
        GameObject* o = Part("Label");
        o->transform()->SetLocalPosition({0, 0.2f, 0});
        auto* bob = o->AddComponent<ModleUpDownAnimation>();
        bob->MoveValue = c.moveValue;
        bob->MoveTime = c.moveTime;
        RestartClock();
        std::vector<double> turns;
        float low = 1, high = -1, last = 0.2f;
        bool rising = true;
        Watch(3, [&] {
            const float y = o->transform()->LocalPosition().y;
            EXPECT_TRUE(std::isfinite(y));
            low = std::min(low, y), high = std::max(high, y);
            if (y != last && (y > last) != rising) {
                rising = y > last;
                turns.push_back(Now());
            }
            last = y;
        });
        ASSERT_EQ(turns.size(), c.turns.size());
        // Each turn comes on the first frame past a bound, so the swings between turns run up to two
        // frames long.
        for (size_t i = 0; i < turns.size(); ++i) {
            const double expected = i == 0 ? c.turns[0] : turns[i - 1] + (c.turns[i] - c.turns[i - 1]);
            EXPECT_GE(turns[i], expected - 1e-3) << "turn " << i;
            EXPECT_LE(turns[i], expected + 0.025) << "turn " << i;
        }
        if (c.moveTime > 0) {
            EXPECT_NEAR(high, 0.2f + c.moveValue, 0.005f);
            EXPECT_NEAR(low, 0.2f - c.moveValue, 0.005f);
        } else {
            EXPECT_EQ(low, 0.2f);
            EXPECT_EQ(high, 0.2f);
        }
        GameObject::Destroy(o);
        app->Step();
    }
}

}  // namespace
}  // namespace globe::app::test
