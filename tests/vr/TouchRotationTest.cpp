/*
 * Checks how a one-finger drag becomes a limited angle and then a rotation of the object.
 * ClampAngle is tested alone on plain numbers; the fixture tests run the component in a headless
 * engine, where a drag changes axisValue and the transform is compared with the rotation for that
 * angle. Dragging right or up lowers the angle, by AxisSpeed degrees per axis unit of 54 pixels.
 * Components built in code get their fields before the first app->Step().
 */
#include "VrFixture.h"

#include "app/vr/VRRotateAxisXYZ.h"

namespace globe::app::test {
namespace {

TEST(VRRotateAxisXYZ, ClampAngleWrapsOnceByAFullTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // 725 loses one turn to become 365 and is then clamped to 360, not wrapped again to 5. Exactly
    // 360 or -360 counts as a full turn and gives 0, while -330 is not wrapped to 30 but clamped
    // to -60.
    for (const Case& c : {Case{-360, -360, 360, 0}, {-361, -360, 360, -1}, {-400, -360, 360, -40}, {360, -360, 360, 0},
                          {359, -360, 360, 359}, {725, -360, 360, 360}, {70, -60, 60, 60}, {-75, -60, 60, -60},
                          {370, -60, 60, 10}, {-330, -60, 60, -60}, {-700, -60, 60, -60}})
        EXPECT_FLOAT_EQ(VRRotateAxisXYZ::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

TEST_F(VrTest, ADragStopsAtTheAngleLimitsAndTurnsBackAtOnce) {
    GameObject* rig = CreateRig();
    auto* rotate = rig->GetComponent<VRRotateAxisXYZ>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->RotateAxis, RotationAxes::Y);
    EXPECT_EQ(rotate->MoveAxisName, "Mouse X");  // the axis decides, not the template
    EXPECT_EQ(rotate->myTransform.Get(), rig->transform());

    // One axis unit right per frame, 3 degrees each, for 30 frames: stops at -60.
    Drag({200, 500}, {kAxisUnit, 0}, 30, [&] {
        EXPECT_GE(rotate->axisValue, -60);
        EXPECT_LE(rotate->axisValue, 60);
    });
    // Twenty frames of 3 degrees reach the limit and the last ten push against it. That excess
    // must not be stored, or the drag back below would have to work it off before the view moved.
    EXPECT_FLOAT_EQ(rotate->axisValue, -60);
    EXPECT_LT(Apart(rig->transform()->LocalRotation(), Quaternion::AngleAxis(-60, Vector3::up)), 1e-3f);

    Drag({1500, 500}, {-kAxisUnit, 0});
    EXPECT_FLOAT_EQ(rotate->axisValue, -57);
    EXPECT_LT(Apart(rig->transform()->LocalRotation(), Quaternion::AngleAxis(-57, Vector3::up)), 1e-3f);

    // Two fingers never turn it.
    app->TouchBegin({800, 500}, 0);
    app->TouchBegin({1000, 500}, 1);
    app->Step();
    // A finger moves 20 pixels a frame, about 1.1 degrees if it were read as a drag (20 / 54 * 3).
    for (int i = 1; i <= 5; ++i) {
        app->TouchMove({800 - 20.0f * static_cast<float>(i), 500}, 0);
        app->TouchMove({1000 + 20.0f * static_cast<float>(i), 500}, 1);
        app->Step();
    }
    EXPECT_FLOAT_EQ(rotate->axisValue, -57);
}

TEST_F(VrTest, WithFullTurnLimitsDraggingAlwaysTurnsTheView) {
    GameObject* view = GameObject::Create("View");
    auto* rotate = view->AddComponent<VRRotateAxisXYZ>();
    rotate->AxisSpeed = 30;
    rotate->minEulerAngles = -360;
    rotate->maxEulerAngles = 360;
    app->Step();

    Quaternion last = view->transform()->LocalRotation();
    // The angle runs -30, -60 and on to -330, then the twelfth frame's -360 wraps to 0. For the
    // view that is one more step of 30 degrees; a clamp at -360 would freeze it and the measured
    // step would be 0.
    Drag({100, 500}, {kAxisUnit, 0}, 30, [&] {
        EXPECT_GT(rotate->axisValue, -360);
        EXPECT_LT(rotate->axisValue, 360);
        const Quaternion now = view->transform()->LocalRotation();
        EXPECT_NEAR(Apart(last, now), 30, 1e-2);
        last = now;
    });
}

TEST_F(VrTest, TheAxisSelectorPicksTheAxisAndThePointerMovement) {
    // One frame of drag: half an axis unit right, one unit up; 10 degrees per unit.
    struct Case {
        RotationAxes axis;
        bool world;
        float expectedAngle;
        Quaternion expected;
    };
    const Case cases[] = {
        {RotationAxes::X, false, -10, Quaternion::AngleAxis(-10, Vector3::right)},
        {RotationAxes::Y, true, -5, Quaternion::AngleAxis(-5, Vector3::up)},
        {RotationAxes::Z, false, -5, Quaternion::AngleAxis(-5, Vector3::forward)},
        {RotationAxes::All, true, -5, Quaternion::Euler(-5, -5, -5)},
        {RotationAxes::XY, false, -10, Quaternion::identity},  // keeps the template's "Mouse Y"
        {RotationAxes::None, false, -5, Quaternion::identity},
    };
    GameObject* parent = GameObject::Create("Parent");
    // The turned parent makes local and world rotation differ, so a wrong useSpaceWorld shows in
    // the result.
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject* view = GameObject::Create("View");
        view->transform()->SetParent(parent->transform());
        auto* rotate = view->AddComponent<VRRotateAxisXYZ>();
        rotate->RotateAxis = c.axis;
        // For X this is deliberately the other movement: its expected -10 comes from the one unit
        // up, so the selector has to replace the name.
        rotate->MoveAxisName = c.axis == RotationAxes::XY ? "Mouse Y" : "Mouse X";
        rotate->AxisSpeed = 10;
        rotate->useSpaceWorld = c.world;
        app->Step();
        Drag({500, 300}, {kAxisUnit / 2, kAxisUnit});
        EXPECT_NEAR(rotate->axisValue, c.expectedAngle, 1e-4);
        const Quaternion got = c.world ? view->transform()->Rotation() : view->transform()->LocalRotation();
        EXPECT_LT(Apart(got, c.expected), 1e-3f);
        GameObject::DestroyImmediate(view);
    }
}

}  // namespace
}  // namespace globe::app::test
