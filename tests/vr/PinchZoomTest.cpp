#include "VrFixture.h"

#include "app/vr/VRRotateAxisXYZ.h"
#include "app/vr/VRScaleCameraView.h"
#include "engine/render/Camera.h"

namespace globe::app::test {
namespace {

class PinchTest : public VrTest {
protected:
    void SetUp() override {
        rig = CreateRig();
        camera = rig->transform()->Find("Eye")->gameObject()->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
    }

    // Fingers 0 and 1 (already down at a and b) each moved by their step, one frame per step.
    void Move(Vector2& a, Vector2& b, Vector2 stepA, Vector2 stepB, int frames) {
        for (int i = 0; i < frames; ++i) {
            a += stepA;
            b += stepB;
            app->TouchMove(a, 0);
            app->TouchMove(b, 1);
            app->Step();
            EXPECT_GE(camera->fieldOfView, 40);
            EXPECT_LE(camera->fieldOfView, 70);
        }
    }

    GameObject* rig = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PinchTest, SpreadingZoomsInPinchingZoomsOutWithinTheLimits) {
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);  // defultScale, set before the first frame

    // Each finger moves `spread` pixels outwards per frame: 2 * |spread| pixels, 0.05 degrees each.
    struct Case {
        const char* what;
        Vector2 step0, step1;
        int frames;
        float expected;
    };
    for (const Case& c : {Case{"spread", {-10, 0}, {10, 0}, 5, 51}, {"pinch", {10, 0}, {-10, 0}, 5, 59},
                          {"spread diagonally", {-5, -5}, {5, 5}, 3, 53}, {"spread far", {-10, 0}, {10, 0}, 20, 40},
                          {"pinch far", {10, 0}, {-10, 0}, 20, 70}, {"same way", {10, 5}, {10, 5}, 10, 55},
                          {"one finger still", {0, 0}, {10, 0}, 10, 55}}) {
        SCOPED_TRACE(c.what);
        camera->fieldOfView = 55;
        Vector2 a{700, 500}, b{1200, 500};
        app->TouchBegin(a, 0);
        app->TouchBegin(b, 1);
        app->Step();
        Move(a, b, c.step0, c.step1, 1);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 55);  // the first moved frame only arms the zoom
        Move(a, b, c.step0, c.step1, c.frames - 1);
        EXPECT_NEAR(camera->fieldOfView, c.expected, 1e-4);
        app->TouchEnd(a, 0);
        app->TouchEnd(b, 1);
        app->Step(2);
    }
}

TEST_F(PinchTest, ANewSecondFingerStartsANewPinchAndOneFingerNeverZooms) {
    Vector2 a{700, 500}, b{1200, 500};
    app->TouchBegin(a, 0);
    app->TouchBegin(b, 1);
    app->Step();
    Move(a, b, {-10, 0}, {10, 0}, 3);
    ASSERT_FLOAT_EQ(camera->fieldOfView, 53);

    // The second finger lifts and lands far away: nothing jumps, the pinch is armed again first.
    app->TouchEnd(b, 1);
    app->Step(2);
    b = {200, 900};
    app->TouchBegin(b, 1);
    app->Step();
    Move(a, b, {10, 0}, {-10, 0}, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 53);
    Move(a, b, {10, 0}, {-10, 0}, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 52);
    app->TouchEnd(a, 0);
    app->TouchEnd(b, 1);
    app->Step(2);

    // One finger turns the view (the rig's touch rotation) but never zooms.
    Drag({300, 500}, {-40, 30}, 10);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 52);
    EXPECT_NE(rig->GetComponent<VRRotateAxisXYZ>()->axisValue, 0);
}

}  // namespace
}  // namespace globe::app::test
