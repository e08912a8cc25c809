/*
 * Plays scripted touches against the gesture code and compares the resulting angles, distances and
 * scales with figures worked out by hand. A touch call sets where a finger is, and the app's next
 * step makes that the input of the frame. Components read it within that step, whereas
 * TranformHandle is a plain object whose InputStep the test must call after each step. Moves
 * therefore come one per frame, as the gestures work on the change between frames.
 */
#include "GlobeFixture.h"

#include "app/globe/ElementObjControl.h"
#include "app/globe/RotateXAxisAndScale.h"
#include "app/globe/TranformHandle.h"
#include "engine/input/Input.h"

#include <cmath>

namespace globe::app::test {
namespace {

// Clamp takes off whole turns before it limits: 725 becomes 5 and -400 becomes -40. 330 is less
// than a turn, so it is not read as -30 but cut to 80.
TEST(TranformHandle, HelpersWrapClampAndCompareDirections) {
    struct ClampCase {
        float angle, expected;
    };
    for (const ClampCase& c : {ClampCase{370, 10}, {-400, -40}, {330, 80}, {-100, -80}, {725, 5}, {45, 45}})
        EXPECT_FLOAT_EQ(TranformHandle::Clamp(c.angle, -80, 80), c.expected) << c.angle;
    EXPECT_TRUE(TranformHandle::IsMoved({0, 0}, {3, 1}));  // zero counts as positive
    // Both axes must agree in sign; one that differs is enough to make the answer false.
    EXPECT_TRUE(TranformHandle::IsMoved({-1, -2}, {-5, -1}));
    EXPECT_FALSE(TranformHandle::IsMoved({-1, 0}, {1, 0}));
    EXPECT_FALSE(TranformHandle::IsMoved({1, 1}, {1, -1}));
    // The first two points are the fingers before, the last two after: a gap going from 10 to 11
    // is a spread, from 10 to 9 is not.
    EXPECT_TRUE(TranformHandle::isBlowUp({0, 0}, {10, 0}, {-1, 0}, {10, 0}));
    EXPECT_FALSE(TranformHandle::isBlowUp({0, 0}, {10, 0}, {1, 0}, {10, 0}));
}

TEST_F(GlobeTest, OrbitZoomStopsAtItsLimitsAndPitchToo) {
    GameObject* camera = GameObject::Create("Camera");
    TranformHandle orbit;
    orbit.Load(camera->transform());
    orbit.cDistance = 1.01f;

    // Spreading: each finger 2 px outwards, so e = sqrt(2 + 2) = 2.
    app->TouchBegin({500, 500}, 0);
    app->TouchBegin({600, 500}, 1);
    app->Step();
    orbit.InputStep();
    // The first spread takes 0.015 * 2 = 0.03 off and so passes the limit of 1, down to 0.98. The
    // second brings the distance back to 1 and the third leaves it there.
    for (float expected : {0.98f, 1.0f, 1.0f}) {
        constexpr float spread = 2;
        app->TouchMove(Input::GetTouch(0).position - Vector2{spread, 0}, 0);
        app->TouchMove(Input::GetTouch(1).position + Vector2{spread, 0}, 1);
        app->Step();
        orbit.InputStep();
        EXPECT_NEAR(orbit.cDistance, expected, 1e-5);
    }

    // Both fingers the same way: nothing changes.
    const float distance = orbit.cDistance, pitch = orbit.cX, yaw = orbit.cY;
    app->TouchMove(Input::GetTouch(0).position + Vector2{5, 3}, 0);
    app->TouchMove(Input::GetTouch(1).position + Vector2{5, 3}, 1);
    app->Step();
    orbit.InputStep();
    EXPECT_FLOAT_EQ(orbit.cDistance, distance);
    EXPECT_FLOAT_EQ(orbit.cX, pitch);
    EXPECT_FLOAT_EQ(orbit.cY, yaw);
    app->TouchEnd(Input::GetTouch(0).position, 0);
    app->TouchEnd(Input::GetTouch(1).position, 1);
    app->Step();

    // One finger up and right, again and again: pitch stops at -80, yaw turns past a full turn.
    for (int drag = 0; drag < 6; ++drag) {
        // Each drag starts again at the left edge and makes 20 moves of (90, 50), so the turns of
        // six drags add up.
        app->TouchBegin({0, 40});
        app->Step();
        for (int i = 1; i <= 20; ++i) {
            app->TouchMove({90.0f * static_cast<float>(i), 40 + 50.0f * static_cast<float>(i)});
            app->Step();
            orbit.InputStep();
        }
        app->TouchEnd({1800, 1040});
        app->Step();
        orbit.ApplyStep();
    }
    // Pitch is held at its limit while yaw is neither limited nor wrapped.
    EXPECT_FLOAT_EQ(orbit.cX, -80);
    EXPECT_GT(orbit.cY, 360);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), Vector3::zero), orbit.cDistance, 1e-4);
}

TEST_F(GlobeTest, TiltStaysWithinItsLimitsAndAOneFramePinchDoesNotScale) {
    GameObject* model = GameObject::Create("Model");
    auto* control = model->AddComponent<RotateXAxisAndScale>();
    control->defultScale = 1;
    control->maxScale = 2;
    control->minScale = 0.5f;
    control->ySpeed = 500;
    app->Step();
    EXPECT_FLOAT_EQ(model->transform()->LocalScale().x, 1);

    // The upward drag runs into the limit of 20 and the downward one into -80. The bounds are
    // checked on every frame, so a brief overshoot would show too.
    for (float dy : {25.0f, -25.0f}) {
        const float from = dy > 0 ? 150 : 900;
        app->TouchBegin({500, from});
        app->Step();
        for (int i = 1; i <= 30; ++i) {
            app->TouchMove({500, from + dy * static_cast<float>(i)});
            app->Step();
            EXPECT_GE(control->y, -80);
            EXPECT_LE(control->y, 20);
        }
        app->TouchEnd({500, from + dy * 30});
        app->Step();
        EXPECT_FLOAT_EQ(control->y, dy > 0 ? 20 : -80);
    }
    // The pitch of -80 reads back as 360 - 80 = 280.
    EXPECT_NEAR(model->transform()->EulerAngles().x, 280, 1e-2);

    app->TouchBegin({500, 500}, 0);
    app->TouchBegin({600, 500}, 1);
    app->Step();
    app->TouchMove({490, 500}, 0);
    app->TouchMove({610, 500}, 1);
    app->Step();
    EXPECT_FLOAT_EQ(model->transform()->LocalScale().x, 1);  // armed only
    app->TouchMove({480, 500}, 0);
    app->TouchMove({620, 500}, 1);
    app->Step();
    // Only this frame's growth of the gap counts, from 120 to 140 px. Had the arming frame counted
    // as well, the scale would be 1.2 instead of 1.1.
    EXPECT_NEAR(model->transform()->LocalScale().x, 1 + 0.005f * 20, 1e-5);
}

TEST_F(GlobeTest, OneFingerSpinsAnElementAgainstTheFinger) {
    GameObject* element = GameObject::Create("Element");
    element->AddComponent<ElementObjControl>()->xSpeed = 3;
    app->Step();
    app->TouchBegin({500, 500});
    app->Step();
    app->TouchMove({560, 500});
    app->Step();
    const float axis = Input::GetAxis("Mouse X");
    // At an axis of 0 the angle would read 0 and not 360, so the formula below needs a real
    // movement. An axis value of 2 would give 354.
    ASSERT_GT(axis, 0);
    EXPECT_NEAR(element->transform()->LocalEulerAngles().y, 360 - 3 * axis, 1e-3);
}

}  // namespace
}  // namespace globe::app::test
