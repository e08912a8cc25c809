// The detail camera rig's default orbit: every model view that does not choose its own looks at the
// model's middle from its right, a little above, one and a half units away.
#include "app/detail/DetailCamera.h"
#include "tests/detail/DetailFixture.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <utility>

namespace globe::app::test {
namespace {

TEST_F(DetailTest, TheRigsDefaultOrbitLooksDownAtTheModelFromItsRight) {
    Start();
    DetailCamera::Create();
    DetailCamera* rig = DetailCamera::sole.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->tc.cX, 30);   // pitch
    EXPECT_FLOAT_EQ(rig->tc.cY, 270);  // yaw
    EXPECT_FLOAT_EQ(rig->tc.cDistance, 1.5f);
    EXPECT_EQ(rig->tc.FocusPoint, Vector3(0, 0.4f, 0));
    EXPECT_EQ((std::pair{rig->tc.minD, rig->tc.maxD}), (std::pair{1.0f, 5.0f}));
    EXPECT_EQ((std::pair{rig->tc.minX, rig->tc.maxX}), (std::pair{0.0f, 80.0f}));
    app->Step();
    Transform* eye = rig->TransformCamera.Get();
    const float c = std::cos(30 * Mathf::Deg2Rad), s = std::sin(30 * Mathf::Deg2Rad);
    EXPECT_LT(Vector3::Distance(eye->Position(), {1.5f * c, 0.4f + 1.5f * s, 0}), 1e-4f);
    EXPECT_LT(Vector3::Distance(eye->Forward(), {-c, -s, 0}), 1e-4f);
}

}  // namespace
}  // namespace globe::app::test
