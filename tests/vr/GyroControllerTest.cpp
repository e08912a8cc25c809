#include "VrFixture.h"

#include "app/vr/VRGyroController.h"
#include "engine/input/Input.h"

#include <cmath>

namespace globe::app::test {
namespace {

// The attitude the sensor reports (right-handed, z up) for a phone held upright, its back towards
// `heading` degrees counter-clockwise from the sensor's reference, tilted back by `tilt` degrees.
Quaternion Held(float heading, float tilt = 0) {
    return Quaternion::AngleAxis(heading, {0, 0, 1}) * Quaternion::AngleAxis(90 + tilt, {1, 0, 0});
}

class GyroTest : public VrTest {
protected:
    void SetUp() override {
        rig = CreateRig();
        eye = rig->transform()->Find("Eye")->gameObject();
        gyro = eye->GetComponent<VRGyroController>();
        ASSERT_NE(gyro, nullptr);
    }
    Quaternion Eye() const { return eye->transform()->LocalRotation(); }

    GameObject* rig = nullptr;
    GameObject* eye = nullptr;
    VRGyroController* gyro = nullptr;
};

TEST_F(GyroTest, AttachTakesTheHeadingAsStraightAheadThenFollowsTheTurnsOfThePhone) {
    // Turning the phone left (counter-clockwise seen from above) turns the view left; tilting its
    // back up looks up.
    struct Case {
        float heading, turn, tilt;
    };
    for (const Case& c : {Case{0, 0, 0}, {37, 0, 0}, {120, 30, 0}, {-90, 0, 25}, {180, -45, -20}, {180, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " turn " << c.turn << " tilt " << c.tilt);
        eye->transform()->SetLocalEulerAngles({20, 30, 10});
        app->SetAttitude(Held(c.heading));
        gyro->AttachGyro();
        EXPECT_TRUE(gyro->gyroEnabled);
        EXPECT_TRUE(Input::GyroEnabled());
        EXPECT_LT(Apart(Eye(), Quaternion::identity), 1e-3f);  // levelled at once
        app->Step(3);
        EXPECT_LT(Apart(Eye(), Quaternion::identity), 0.05f);  // straight ahead, whatever the heading

        app->SetAttitude(Held(c.heading + c.turn, c.tilt));
        app->Step(60);
        EXPECT_LT(Apart(Eye(), Quaternion::Euler(-c.tilt, -c.turn, 0)), 0.05f);
    }
}

TEST_F(GyroTest, ASuddenTurnIsFollowedAFifthOfTheRemainingWayEachFrame) {
    app->SetAttitude(Held(10));
    gyro->AttachGyro();
    app->SetAttitude(Held(10 + 50));
    const Quaternion target = Quaternion::Euler(0, -50, 0);
    float gap = 50;
    for (int frame = 1; frame <= 6; ++frame) {
        app->Step();
        gap *= 1 - VRGyroController::lowPassFilterFactor;
        EXPECT_NEAR(Apart(Eye(), target), gap, 0.02f) << "frame " << frame;
    }
}

TEST_F(GyroTest, APhoneLyingFlatGivesNoHeadingAndTheViewLooksDown) {
    app->SetAttitude(Quaternion::AngleAxis(70, {0, 0, 1}));
    gyro->AttachGyro();
    EXPECT_EQ(gyro->calibration, Quaternion::identity);
    app->Step(60);
    EXPECT_EQ(eye->transform()->Forward(), Vector3::down);
}

TEST_F(GyroTest, DetachKeepsTheHeadingLevelsTheViewAndStopsFollowing) {
    app->SetAttitude(Held(0));
    gyro->AttachGyro();
    // Turned 40 degrees right, looking 15 degrees down, with a little roll.
    app->SetAttitude(Held(-40, -15) * Quaternion::AngleAxis(8, {0, 0, 1}));
    app->Step(60);
    const float heading = eye->transform()->LocalEulerAngles().y;
    ASSERT_GT(Apart(Eye(), Quaternion::Euler(0, heading, 0)), 5.0f);

    gyro->DetachGyro();
    EXPECT_FALSE(gyro->gyroEnabled);
    EXPECT_LT(Apart(Eye(), Quaternion::Euler(0, heading, 0)), 1e-3f);
    EXPECT_NEAR(eye->transform()->Forward().y, 0, 1e-5);

    app->SetAttitude(Held(90, 30));
    app->Step(10);
    EXPECT_LT(Apart(Eye(), Quaternion::Euler(0, heading, 0)), 1e-3f);

    // Attaching again takes the new heading as straight ahead.
    gyro->AttachGyro();
    app->Step(60);
    EXPECT_LT(Apart(Eye(), Quaternion::Euler(-30, 0, 0)), 0.05f);
}

TEST_F(GyroTest, TheLastControllerIsTheInstanceAndDestroyingItSwitchesTheGyroscopeOff) {
    EXPECT_EQ(VRGyroController::_Instance.Get(), gyro);
    GameObject* other = GameObject::Create("OtherEye");
    auto* second = other->AddComponent<VRGyroController>();
    EXPECT_EQ(VRGyroController::_Instance.Get(), second);

    app->SetAttitude(Held(0));
    second->AttachGyro();
    ASSERT_TRUE(Input::GyroEnabled());
    GameObject::Destroy(other);
    app->Step();
    EXPECT_FALSE(Input::GyroEnabled());
    EXPECT_EQ(VRGyroController::_Instance.Get(), nullptr);
}

}  // namespace
}  // namespace globe::app::test
