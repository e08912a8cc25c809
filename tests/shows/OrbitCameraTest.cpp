// The orbit camera: its distance limits under pinches, the turn of a one-finger drag, the angle
// limits, and where it stands after all per-frame updates.
#include "tests/shows/ShowFixture.h"

#include "app/shows/RotateCamera.h"

namespace globe::app::test {
namespace {

class OrbitCameraTest : public ShowTest {
protected:
    void SetUp() override {
        Start();
        target = Part("Target");
        eye = Part("Eye");
        eye->transform()->SetPosition({0, 0, -4});
        orbit = eye->AddComponent<RotateCamera>();
        orbit->targetT = target->transform();
        orbit->yMinLimit = -20;
        orbit->yMaxLimit = 80;
        // The target, the eye's position and the pitch limits are set before this first step,
        // because the tests read the distances right after it and nothing here assigns them.
        app->Step();
    }
    GameObject* target = nullptr;
    GameObject* eye = nullptr;
    RotateCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, AnOrbitStartingFourUnitsAwayIsPinchedOutToEightAndInToTwo) {
    struct Case {
        const char* name;
        float from, to;  // finger distance in pixels
        float limit;
    };
    // The eye starts 4 units from the target, and the limits follow from that: twice as far is 8,
    // half as far is 2.
    EXPECT_FLOAT_EQ(orbit->distance, 4);
    EXPECT_FLOAT_EQ(orbit->MaxDistance, 8);
    EXPECT_FLOAT_EQ(orbit->MixDistance, 2);
    const Vector2 centre = app->Backend().ScreenSize() * 0.5f;
    for (const Case& c : {Case{"fingers closing move it away", 600, 100, 8}, Case{"fingers spreading bring it near", 100, 600, 2}}) {
        SCOPED_TRACE(c.name);
        // The second case starts where the first ended, near 8, so its pinches must cross the
        // whole range to reach 2.
        for (int i = 0; i < 4; ++i) app->Pinch(centre, c.from, c.to, 1.5f);  // far more than the limit needs
        // The distance may stop up to 0.1 short of its limit, so the next check measures the eye
        // against the distance reached, not the limit.
        EXPECT_NEAR(orbit->distance, c.limit, 0.1f + 1e-4f);
        EXPECT_NEAR(Vector3::Distance(eye->transform()->Position(), target->transform()->Position()), orbit->distance, 1e-4f);
    }
}

TEST_F(OrbitCameraTest, ADragTurnsItAboutTheTargetWithinItsPitchLimitsAndItKeepsLookingAtTheTarget) {
    const Vector2 centre = app->Backend().ScreenSize() * 0.5f;
    for (int drag = 0; drag < 4; ++drag) {  // downwards, again and again: y grows past its limit
        app->TouchBegin(centre + Vector2(0, 400));
        app->Step();
        for (int i = 1; i <= 40; ++i) {
            app->TouchMove(centre + Vector2(0, 400 - 20.0f * static_cast<float>(i)));
            app->Step();
        }
        app->TouchEnd(centre + Vector2(0, -400));
        // This step lets the lifted finger register before the next drag begins 800 pixels higher,
        // so that jump is not taken for a move.
        app->Step();
    }
    EXPECT_FLOAT_EQ(orbit->y, 80);
    Transform* t = eye->transform();
    const Vector3 towards = (target->transform()->Position() - t->Position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(t->Forward(), towards), 1, 1e-4f);
    // A drag leaves the distance at 4, so at 80 degrees the eye stands 4 * sin(80°), about 3.94,
    // above the target.
    EXPECT_NEAR(t->Position().y, 4 * std::sin(80 * 3.14159265f / 180), 1e-3f);
}

TEST(OrbitCameraAngles, ClampAngleWrapsOnceThenLimits) {
    struct Case {
        float angle, min, max, expected;
    };
    // -400 gains a turn and becomes -40, inside its limits; 100 needs no turn and is cut to 80.
    for (const Case& c : {Case{-400, -360, 360, -40}, Case{400, -360, 360, 40}, Case{100, -20, 80, 80}, Case{-30, -20, 80, -20},
                          Case{370, 0, 90, 10}, Case{-370, -90, 0, -10}, Case{45, -20, 80, 45}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(RotateCamera::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

}  // namespace
}  // namespace globe::app::test
