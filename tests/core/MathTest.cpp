/*
 * Pins down the conventions of the maths types with tables of hand-checked cases: left-handed
 * axes, angles in degrees, right-to-left products, and defined results for degenerate input such
 * as zero vectors, singular matrices and NaN. Most tests loop over a local Case array, trace the
 * current entry so that a failure names it, and compare through the Near and SameRotation helpers,
 * which allow for float rounding. Where several results are equally right, a test checks what the
 * value does rather than its components. Later tests cover scalar helpers, vectors, colours and
 * rectangles.
 */
#include "engine/core/Color.h"
#include "engine/core/MathPrint.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace globe {
namespace {

// Sine and cosine of 10 degrees: a yaw of 10 takes forward (0, 0, 1) to (kSin10, 0, kCos10).
constexpr float kSin10 = 0.17364818f;
constexpr float kCos10 = 0.98480775f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Measures the straight distance between the two points, not each component. A NaN distance
    // fails the comparison and so the check.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation, compared by what it does (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    // The limit is in degrees.
    float degrees = Quaternion::Angle(actual, expected);
    if (degrees < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << degrees << " degrees from " << expected;
}

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // Compares element by element and reports the first one that is off, with both matrices
    // printed.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance) {
            return ::testing::AssertionFailure() << actual << "\n  differs at element " << i << " from\n"
                                                 << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Text of a vector for trace messages, which are joined from several strings.
std::string Describe(const Vector3& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Builds a rotation from Euler angles, applies it to a vector, and reads the angles back. The two
// directions are checked separately, since a matching mistake in both would cancel out in a round
// trip.
TEST(Quaternion, EulerAnglesRotateLeftHandedAndReadBackIn0To360) {
    struct Case {
        Vector3 euler;
        Vector3 readBack;  // same rotation, each angle in [0, 360)
        Vector3 in;
        Vector3 out;
    };
    // For a pole entry, (90, 0, 30) leaves y minus z = -30, which reads back as y = 330 and z = 0.
    // At -90 the two add instead: 20 + 30 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, Vector3::forward, Vector3::forward},
        {{0, 90, 0}, {0, 90, 0}, Vector3::forward, Vector3::right},
        {{90, 0, 0}, {90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, {0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 10, 0}, {0, 10, 0}, Vector3::forward, {kSin10, 0, kCos10}},
        {{0, 350, 0}, {0, 350, 0}, Vector3::forward, {-kSin10, 0, kCos10}},
        {{0, -10, 0}, {0, 350, 0}, Vector3::right, {kCos10, 0, kSin10}},
        {{0, 370, 0}, {0, 10, 0}, Vector3::forward, {kSin10, 0, kCos10}},
        {{350, 0, 0}, {350, 0, 0}, Vector3::forward, {0, kSin10, kCos10}},
        {{0, 180, 0}, {0, 180, 0}, Vector3::right, Vector3::left},
        // z first, then x, then y.
        {{10, 20, 30}, {10, 20, 30}, Vector3::forward, {0.33682f, -0.17365f, 0.92542f}},
        {{10, 20, 30}, {10, 20, 30}, Vector3::right, {0.84349f, 0.49240f, -0.21461f}},
        {{-30, -45, -60}, {330, 315, 300}, Vector3::right, {0.04737f, -0.75f, 0.65974f}},
        // Past the pole x folds back and y, z turn half way round.
        {{100, 0, 0}, {80, 180, 180}, Vector3::forward, {0, -0.98481f, -0.17365f}},
        // At the poles y and z turn about the same axis: the whole turn is reported in y.
        {{90, 0, 30}, {90, 330, 0}, Vector3::right, {0.86603f, 0, 0.5f}},
        {{-90, 20, 30}, {270, 50, 0}, Vector3::forward, Vector3::up},
        {{-90, 20, 30}, {270, 50, 0}, Vector3::right, {0.64279f, 0, -0.76604f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.euler));
        Quaternion q = Quaternion::Euler(c.euler);
        // The dot product with itself is the squared length, so this asks for a unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        EXPECT_TRUE(Near(q * c.in, c.out));
        Vector3 back = q.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // The range is checked apart from the value, because the tolerance below would also
            // accept -0.0005 for an expected 0.
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
            EXPECT_NEAR(back[axis], c.readBack[axis], 1e-3f) << "axis " << axis << " read " << back;
        }
        // The angles read back may differ from those put in, as 370 becomes 10, but must describe
        // the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

// Rotating by a product must equal rotating by the right operand and then by the left one. The
// first two cases use the same pair of turns in both orders and end in different directions, so
// swapped operands would show.
TEST(Quaternion, ProductAppliesRightOperandFirst) {
    struct Case {
        Vector3 first;   // b in a * b
        Vector3 second;  // a
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{90, 0, 0}, {0, 90, 0}, Vector3::forward, Vector3::down},   // pitch down, then yaw: still down
        {{0, 90, 0}, {90, 0, 0}, Vector3::forward, Vector3::right},  // yaw right, then pitch about x: right
        {{0, 90, 0}, {0, 0, 90}, Vector3::forward, Vector3::up},     // yaw to right, roll right to up
        {{0, 0, 90}, {0, 90, 0}, Vector3::forward, Vector3::right},  // roll leaves forward, yaw to right
        {{0, 30, 0}, {0, 60, 0}, Vector3::forward, Vector3::right},  // same axis: angles add
        {{0, 90, 0}, {0, -90, 0}, Vector3::right, Vector3::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.first) + " then " + Describe(c.second));
        // The names cross over here: a is the second turn, and b, on the right of the product, the
        // first.
        Quaternion a = Quaternion::Euler(c.second);
        Quaternion b = Quaternion::Euler(c.first);
        EXPECT_TRUE(Near((a * b) * c.in, c.out));
        EXPECT_TRUE(Near(a * (b * c.in), c.out));
    }
    // Euler is exactly that composition: z, then x, then y.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(20, Vector3::up) *
                                                                Quaternion::AngleAxis(10, Vector3::right) *
                                                                Quaternion::AngleAxis(30, Vector3::forward)));
}

// Checks the inverse from both sides and the conversion to angle and axis, then the fallbacks for
// input that has no direction.
TEST(Quaternion, InverseAngleAndAxisAgreeWithTheRotation) {
    // Includes no turn at all, an exact half turn, and 250 degrees, which is longer than the way
    // back.
    const Quaternion rotations[] = {Quaternion::identity,
                                    Quaternion::Euler(10, 20, 30),
                                    Quaternion::Euler(0, 180, 0),
                                    Quaternion::Euler(90, 0, 0),
                                    Quaternion::Euler(-170, 45, 300),
                                    Quaternion::AngleAxis(250, Vector3(1, 2, 3))};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(::testing::PrintToString(q));
        EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, -2, 3)), Vector3(1, -2, 3)));
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
        // Compared as rotations, since the same turn can be given as an angle about an axis or as
        // the rest of the circle about the opposite axis.
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(angle, axis), q));
        // Angle reports the shorter way: a turn of 250 degrees counts as 360 - 250 = 110.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), angle > 180 ? 360 - angle : angle, 1e-3f);
    }
    // Non-unit input still inverts; zero and a zero axis fall back to the identity instead of NaN.
    Quaternion doubled{0, 0, 0.8660254f * 2, 0.5f * 2};
    // This is a 120 degree turn about z with length 2. Its conjugate alone would give a product of
    // length 4, so the inverse has to divide by the squared length.
    EXPECT_TRUE(Near(Quaternion::Inverse(doubled) * doubled * Vector3::right, Vector3::right));
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity);
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity);
    // Small angles stay accurate (acos of a dot product would give ~0.03 here).
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.001f, 0)), 0.001f, 1e-5f);
    // Measured across 0, not as the difference 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
}

// Covers both ends, points between, t outside 0 to 1, and inputs with opposite signs, for which a
// plain blend would take the longer arc.
TEST(Quaternion, InterpolationFollowsTheShorterArc) {
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // All four components change sign, which leaves the rotation as it was.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps t, so 2 and -1 stop at the ends; SlerpUnclamped carries on, and t = 2 doubles
    // 90 degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    // -b is the same rotation as b: interpolating towards it must not go the long way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Half way from 350 to 10 is 0, not 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                     Quaternion::identity));
    Quaternion halfLerp = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of these two quaternions has a squared length of about 0.85, so Lerp must
    // normalise its result to pass.
    EXPECT_NEAR(Quaternion::Dot(halfLerp, halfLerp), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(halfLerp, Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations take the straight-line branch and stay normalised.
    Quaternion tiny = Quaternion::Slerp(a, Quaternion::Euler(0.01f, 0, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(tiny, tiny), 1.0f, 1e-6f);
    EXPECT_NEAR(tiny.EulerAngles().x, 0.005f, 1e-4f);

    // The third argument is the largest step in degrees. A step longer than what is left stops at
    // the target, and equal inputs leave no angle to divide by.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 10), b));
}

// The result must turn one direction onto the other by the smallest angle, without an added twist.
// Opposite vectors leave the axis open, so the table gives an angle of 180 for them and names no
// axis.
TEST(Quaternion, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90},
        {Vector3::up, {1, 1, 0}, 45},
        {{1, 2, 3}, {-3, 0.5f, 2}, 0},  // angle filled in below
        {{2, 0, 0}, {5, 0, 0}, 0},      // parallel, different lengths
        {{1, 2, 3}, {1, 2, 3}, 0},
        {Vector3::forward, Vector3::back, 180},  // opposite: a half turn about some perpendicular axis
        {Vector3::right, Vector3::left, 180},
        {Vector3::up, Vector3::down, 180},
        {{1, 2, 3}, {-2, -4, -6}, 180},
    };
    // Taken by value, because the loop fills in the angle of its own copy.
    for (Case c : cases) {
        SCOPED_TRACE(Describe(c.from) + " -> " + Describe(c.to));
        // Zero stands for "work it out": the third entry becomes about 73 degrees, while parallel
        // vectors stay at 0.
        if (c.degrees == 0) c.degrees = Vector3::Angle(c.from, c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Lengths play no part, so both sides are normalised first.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // An extra twist about the target direction would still pass the check above but would
        // make this angle larger.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), c.degrees, 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

// Forward is met exactly; up only as closely as a right angle to forward allows. Two directions
// fix the whole rotation, so checking where both go is enough.
TEST(Quaternion, LookRotationFacesForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedUp;  // where the rotation sends Vector3::up
    };
    // For forward (1, 1, 0), the part of up along forward is removed: (0, 1, 0) - (0.5, 0.5, 0) =
    // (-0.5, 0.5, 0), which normalises to the expected up.
    const Case cases[] = {
        {Vector3::forward, Vector3::up, Vector3::up},
        {Vector3::right, Vector3::up, Vector3::up},
        {{0, 0, -3}, Vector3::up, Vector3::up},
        {{1, 1, 0}, Vector3::up, {-0.70711f, 0.70711f, 0}},
        {Vector3::forward, Vector3::right, Vector3::right},  // rolled
        {Vector3::forward, {0, 1, 1}, Vector3::up},          // up need not be perpendicular
        // Forward parallel to up: turned onto forward from the shortest way, up tips over.
        {Vector3::up, Vector3::up, Vector3::back},
        {Vector3::down, Vector3::up, Vector3::forward},
        {{0, -5, 0}, Vector3::up, Vector3::forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.forward) + " up " + Describe(c.up));
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.Normalized()));
        EXPECT_TRUE(Near(q * Vector3::up, c.expectedUp));
    }
    // Without a second argument, these results match an up of Vector3::up.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    Quaternion q = Quaternion::Euler(-170, 45, 300);
    // A rotation is recovered from its own forward and up axes.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(q * Vector3::forward, q * Vector3::up), q));
}

// Compares a TRS matrix with the same steps done by hand and with the product of three single
// matrices, then takes it apart into position, rotation and scale.
TEST(Matrix4x4, TrsScalesThenRotatesThenTranslatesAndDecomposes) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
        {{-5, 0.5f, 100}, {-170, 45, 300}, {0.1f, 1, 10}},
        {{0, 1, 0}, {0, 90, 0}, {-2, 1, 1}},  // mirrored
    };
    // The zero vector shows the translation by itself; the others have unequal components, so
    // swapped axes would show.
    const Vector3 points[] = {Vector3::zero, Vector3::one, {1, -2, 3}, {-0.5f, 7, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.position) + " " + Describe(c.euler) + " " + Describe(c.scale));
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 trs = Matrix4x4::TRS(c.position, rotation, c.scale);
        EXPECT_TRUE(Near(
            trs, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale)));
        for (const Vector3& p : points) {
            // The order matters: scaling after the rotation would stretch along the world axes
            // instead of the object's own.
            Vector3 expected = rotation * Vector3::Scale(c.scale, p) + c.position;
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected));
            EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected));
            // A vector is a direction, so the translation is left out.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(c.scale, p)));
            EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)), p));
        }
        EXPECT_TRUE(Near(trs.Inverse() * trs, Matrix4x4::identity));
        // Undoing the steps takes their inverses in reverse order: translate back, rotate back,
        // then scale back.
        EXPECT_TRUE(Near(trs.Inverse(), Matrix4x4::Scale({1 / c.scale.x, 1 / c.scale.y, 1 / c.scale.z}) *
                                            Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
                                            Matrix4x4::Translate(-c.position)));
        // Rotation and translation do not change volume, so only the scales count: 2 * 3 * 4 = 24,
        // and -2 for the mirrored case.
        EXPECT_NEAR(trs.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
        EXPECT_TRUE(Near(trs.GetPosition(), c.position));
        // Holds for the mirrored case too: the parts may differ from those put in but must rebuild
        // the same matrix.
        Matrix4x4 rebuilt = Matrix4x4::TRS(trs.GetPosition(), trs.Rotation(), trs.LossyScale());
        EXPECT_TRUE(Near(rebuilt, trs));
        // A mirrored matrix splits in more than one way, since a flip of x equals a flip of
        // another axis plus a half turn. Its parts are therefore not compared one by one.
        if (c.scale.x > 0) {
            EXPECT_TRUE(SameRotation(trs.Rotation(), rotation));
            EXPECT_TRUE(Near(trs.LossyScale(), c.scale));
        }
    }
}

// Covers matrices with no special form, then singular ones, for which the inverse is defined as
// the zero matrix instead of infinities or NaN.
TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
    Matrix4x4 general{{2, 0.5f, -1, 0.25f}, {1, 3, 0, -0.5f}, {0, -1, 4, 1}, {3, 2, 1, 5}};
    EXPECT_TRUE(Near(general * general.Inverse(), Matrix4x4::identity));
    // The tolerance is wider because the rounding of two inversions adds up.
    EXPECT_TRUE(Near(general.Inverse().Inverse(), general, 1e-3f));
    EXPECT_TRUE(Near(general.Transpose().Inverse(), general.Inverse().Transpose()));
    EXPECT_NEAR(general.Inverse().Determinant(), 1.0f / general.Determinant(), 1e-6f);
    Matrix4x4 perspective = Matrix4x4::Perspective(60, 1.5f, 0.01f, 1000);
    EXPECT_TRUE(Near(perspective.Inverse() * perspective, Matrix4x4::identity));

    Matrix4x4 flattened = Matrix4x4::Scale({1, 0, 1});
    // The second group of four is twice the first, so the determinant is zero.
    Matrix4x4 dependentColumns{{1, 2, 3, 0}, {2, 4, 6, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // Third column is the sum of the first two, except for float rounding.
    Matrix4x4 roundedDependent{
        {0.1f, 0.2f, 0.3f, 0}, {0.7f, 0.3f, 0.9f, 0}, {0.8f, 0.5f, 1.2f, 0}, {0, 0, 0, 1}};
    for (const Matrix4x4& singular : {flattened, dependentColumns, roundedDependent, Matrix4x4::zero}) {
        EXPECT_EQ(singular.Inverse(), Matrix4x4::zero) << singular;
    }
    // Tiny but well-shaped matrices are not singular.
    Matrix4x4 tiny = Matrix4x4::Scale({1e-6f, 1e-6f, 1e-6f});
    // The determinant here is about 1e-18, so a fixed limit on its size would wrongly call the
    // matrix singular. The tolerance of 1 is one part in a million of the expected 1e6.
    EXPECT_TRUE(Near(tiny.Inverse(), Matrix4x4::Scale({1e6f, 1e6f, 1e6f}), 1.0f));
}

// View points on the near and far planes and at the edges must land on -1 and 1 in clip space, for
// the perspective and the orthographic projection alike.
TEST(Matrix4x4, ProjectionsMapTheViewVolumeOntoTheClipCube) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000;
    Matrix4x4 perspective = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the view at distance 1, tan(30°) or about 0.577; multiplied by a distance
    // it gives the edge there.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view;  // OpenGL view space: the camera looks down -z
        Vector3 clip;
    };
    // The last entry takes its expected z from the matrix itself, so it tests only x and y, at a
    // depth between the planes.
    const Case perspectiveCases[] = {
        {{0, 0, -zNear}, {0, 0, -1}},
        {{0, 0, -zFar}, {0, 0, 1}},
        {{halfHeight * aspect * zNear, halfHeight * zNear, -zNear}, {1, 1, -1}},
        {{-halfHeight * aspect * 50, -halfHeight * 50, -50},
         {-1, -1, perspective.MultiplyPoint({0, 0, -50}).z}},
    };
    for (const Case& c : perspectiveCases) {
        EXPECT_TRUE(Near(perspective.MultiplyPoint(c.view), c.clip)) << c.view;
    }
    Vector4 homogeneous = perspective * Vector4(0, 0, -10, 1);
    EXPECT_FLOAT_EQ(homogeneous.w, 10);  // w carries the distance in front of the camera
    // Depth grows monotonically from near to far.
    EXPECT_LT(perspective.MultiplyPoint({0, 0, -1}).z, perspective.MultiplyPoint({0, 0, -2}).z);

    // Arguments are left, right, bottom, top, near and far. The last case below is the middle of
    // that box: (-4 + 2) / 2 = -1, (-1 + 3) / 2 = 1 and (0.5 + 10) / 2 = 5.25 in front.
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 2, -1, 3, 0.5f, 10);
    const Case orthoCases[] = {
        {{-4, -1, -0.5f}, {-1, -1, -1}},
        {{2, 3, -10}, {1, 1, 1}},
        {{-1, 1, -5.25f}, {0, 0, 0}},
    };
    for (const Case& c : orthoCases) {
        EXPECT_TRUE(Near(ortho.MultiplyPoint(c.view), c.clip)) << c.view;
    }
}

// The matrix places an object at the eye with its forward axis towards the target. It maps local
// points to world space, so it is not a view matrix, which would map the other way.
TEST(Matrix4x4, LookAtPlacesALeftHandedObjectAtTheEye) {
    Vector3 eye{1, 2, 3};
    Vector3 target{4, 2, 7};
    Matrix4x4 m = Matrix4x4::LookAt(eye, target, Vector3::up);
    EXPECT_TRUE(Near(m.GetPosition(), eye));
    // The target lies (3, 0, 4) away, a distance of 5, so forward is (0.6, 0, 0.8) and right, at a
    // right angle to it, is (0.8, 0, -0.6).
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), (target - eye).Normalized()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::right), Vector3(0.8f, 0, -0.6f)));
    // Five units along local forward is the whole distance, so the point lands on the target.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(0, 0, 5)), target));
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
}

// Differences between angles lie above -180 and up to 180, the half turn being positive from
// either side. The interpolating functions build on that short way and may return values beyond
// 360.
TEST(Mathf, AnglesWrapTheShortWayRound) {
    struct Case {
        float from;
        float to;
        float delta;
    };
    // Whole turns drop out first: 725 is 5 after two turns, so the way to 0 is -5.
    const Case cases[] = {
        {350, 10, 20},    {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {170, -170, 20},
        {-170, 170, -20}, {725, 0, -5},   {0, -725, -5}, {90, 90, 0},   {359.5f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        float delta = Mathf::DeltaAngle(c.from, c.to);
        EXPECT_NEAR(delta, c.delta, 1e-3f);
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
    // From 350 to 10 the way goes through 0, never near 180.
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        // The steps of 0.125 are exact in binary, so the loop does reach t = 1.
        float angle = Mathf::LerpAngle(350, 10, t);
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(0, angle)), 10.0f) << "t " << t << " gave " << angle;
    }
    // The raw result is 350 + 10 = 360, since nothing wraps it; Repeat brings it back to 0.
    EXPECT_NEAR(Mathf::Repeat(Mathf::LerpAngle(350, 10, 0.5f), 360), 0, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.25f), 355, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2), 370, 1e-4f);  // t clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // A step that reaches the target returns the target as given, 10, not the unwrapped 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);

    struct RepeatCase {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // For t = 4 and length 3, Repeat leaves 1, while PingPong has turned back at 3 and is at 2. In
    // the last entry, -1e-8 + 360 rounds to 360 in float, which would break the rule that the
    // result stays below the length.
    const RepeatCase repeats[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {6, 3, 0, 0}, {-1e-8f, 360, 0, 1e-8f},
    };
    for (const RepeatCase& r : repeats) {
        EXPECT_NEAR(Mathf::Repeat(r.t, r.length), r.repeat, 1e-5f) << r.t;
        EXPECT_LT(Mathf::Repeat(r.t, r.length), r.length) << r.t;
        EXPECT_NEAR(Mathf::PingPong(r.t, r.length), r.pingPong, 1e-5f) << r.t;
    }
    // A length of zero gives 0, where a division would give NaN.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0);
}

// Goes through the scalar helpers at their edges: t beyond 1, equal ends, halves, floats too large
// for an int, and damping with long frames or none.
TEST(Mathf, InterpolationRoundingAndDamping) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    // Equal ends leave no range to divide by, so the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 9), 0);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 0.5f), 15);
    // The eased t is t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625, hence 10 + 1.5625.
    EXPECT_NEAR(Mathf::SmoothStep(10, 20, 0.25f), 11.5625f, 1e-5f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 3), 20);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the numbers compared: 0.5 passes at a million, while 1e-7 next to 0
    // does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));

    struct Rounding {
        float value;
        int round, floor, ceil;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values outside the int
    // range stop at its ends and NaN gives 0, because a plain cast of either is undefined in C++.
    const Rounding roundings[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {1.4f, 1, 1, 2},
        {-1.6f, -2, -2, -1},
        {7, 7, 7, 7},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const Rounding& r : roundings) {
        EXPECT_EQ(Mathf::RoundToInt(r.value), r.round) << r.value;
        EXPECT_EQ(Mathf::FloorToInt(r.value), r.floor) << r.value;
        EXPECT_EQ(Mathf::CeilToInt(r.value), r.ceil) << r.value;
    }

    // A damped follow reaches the target, never passes it, and respects the speed limit.
    for (float dt : {1.0f / 60.0f, 0.25f, 2.0f}) {
        // The velocity is carried from frame to frame by reference, so each frame time starts
        // again from rest.
        float value = 0, velocity = 0;
        for (int frame = 0; frame < 600; ++frame) {
            float previous = value;
            value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, dt, 20);
            // Fatal, so that one bad frame ends the test instead of failing again in up to 600
            // frames.
            ASSERT_LE(value, 10.0f) << "dt " << dt << " frame " << frame;
            ASSERT_GE(value, previous);
            // Allows 0.1 percent above the limit of 20 units per second for rounding.
            ASSERT_LE((value - previous) / dt, 20.0f * 1.001f);
        }
        EXPECT_NEAR(value, 10, 1e-3f) << "dt " << dt;
    }
    // Momentum that would carry past the target stops at it.
    float velocity = 100;
    // The velocity is cleared along with the stop, or the next call would start by moving away
    // from the target.
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 1, 0.5f), 10);
    EXPECT_EQ(velocity, 0);
    velocity = 3;
    // A frame of zero length changes neither value nor velocity, and must not divide by the frame
    // time.
    EXPECT_EQ(Mathf::SmoothDamp(1, 10, velocity, 0.3f, 0), 1);
    EXPECT_EQ(velocity, 3);
}

// Fixes the handedness through cross products and signed angles, then checks the common vector
// operations and conversions.
TEST(Vector, DirectionsAnglesAndProjectionsInLeftHandedSpace) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
    // Too short to have a reliable direction, so it normalises to zero rather than to a unit
    // vector.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::zero);
    EXPECT_EQ(Vector3::zero.Normalized(), Vector3::zero);
    Vector3 v{0, 5, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::up);
    EXPECT_EQ(Vector2(0, -2).Normalized(), Vector2::down);
    // Equality tolerates rounding, not real differences.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 1e-6f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 1e-4f, 2, 3));

    struct AngleCase {
        Vector3 from;
        Vector3 to;
        float signedAboutUp;
    };
    // The sixth entry is a tiny angle, atan(0.001) or 0.0573 degrees, where an acos of a float dot
    // product loses its accuracy. The last has no direction and gives 0.
    const AngleCase angles[] = {
        {Vector3::forward, Vector3::right, 90}, {Vector3::forward, Vector3::left, -90},
        {Vector3::forward, {1, 0, 1}, 45},      {Vector3::forward, Vector3::forward * 3, 0},
        {Vector3::forward, Vector3::back, 180}, {{0, 0, 1}, {0.001f, 0, 1}, 0.0572958f},
        {Vector3::zero, Vector3::right, 0},
    };
    for (const AngleCase& c : angles) {
        SCOPED_TRACE(Describe(c.from) + " -> " + Describe(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.signedAboutUp), 1e-4f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-4f);
        // Looking along the opposite axis flips the sign, except for a half turn, which stays
        // +180.
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::down),
                    c.signedAboutUp == 180 ? 180 : -c.signedAboutUp, 1e-4f);
    }
    // Signed angles agree with the rotation convention: a positive turn about up takes forward right.
    EXPECT_NEAR(
        Vector3::SignedAngle(Vector3::forward, Quaternion::Euler(0, 30, 0) * Vector3::forward, Vector3::up),
        30, 1e-3f);
    // In 2D the turn from right to up is the positive one.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2::left), 135, 1e-4f);

    // The axis need not be of unit length: 8 / 4 = 2 times (0, 2, 0) gives (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), Vector2(1, 1));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), Vector3(0, 0, 2));
    // A vector already within the limit keeps its length; it is not stretched to the maximum.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {0, 10, 0}, 4), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {0, 1, 0}, 4), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);

    // Step by step: (2, 3, 4), then (4, 6, 8), (3, 5, 7) and (1.5, 2.5, 3.5).
    Vector3 a{1, 2, 3};
    a += Vector3::one;
    a *= 2;
    a -= Vector3(1, 1, 1);
    a /= 2;
    EXPECT_EQ(a, Vector3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(2.0f * -a, Vector3(-3, -5, -7));
    a[1] = 9;
    EXPECT_EQ(a[1], 9);
    // Going up from two to three components fills z with 0; going down drops what does not fit.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector4(Vector3(1, 2, 3), 1)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).w, 1);
}

// Accepts # with 3, 4, 6 or 8 hex digits, or a known name in any mix of case. Anything else must
// be refused.
TEST(Color, ParsesHtmlHexAndNames) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // In the short forms each digit is doubled, so #abc becomes AA BB CC, and a missing alpha
    // means 255. Among the names, green is the half-bright 128 and lime the full 255.
    const Case valid[] = {
        {"#F00", {255, 0, 0, 255}},
        {"#abc", {0xAA, 0xBB, 0xCC, 255}},
        {"#abc8", {0xAA, 0xBB, 0xCC, 0x88}},
        {"#1E90FF", {0x1E, 0x90, 0xFF, 255}},
        {"#1e90ff80", {0x1E, 0x90, 0xFF, 0x80}},
        {"#00000000", {0, 0, 0, 0}},
        {"red", {255, 0, 0, 255}},
        {"CYAN", {0, 255, 255, 255}},
        {"DarkBlue", {0, 0, 160, 255}},
        {"lightblue", {173, 216, 230, 255}},
        {"purple", {128, 0, 128, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"lime", {0, 255, 0, 255}},
        {"fuchsia", {255, 0, 255, 255}},
        {"white", {255, 255, 255, 255}},
        {"silver", {192, 192, 192, 255}},
        {"grey", {128, 128, 128, 255}},
        {"black", {0, 0, 0, 255}},
        {"orange", {255, 165, 0, 255}},
        {"brown", {165, 42, 42, 255}},
        {"maroon", {128, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},
        {"olive", {128, 128, 0, 255}},
        {"navy", {0, 0, 128, 255}},
        {"teal", {0, 128, 128, 255}},
        {"aqua", {0, 255, 255, 255}},
        {"magenta", {255, 0, 255, 255}},
    };
    for (const Case& c : valid) {
        Color parsed = Color::clear;
        ASSERT_TRUE(Color::TryParseHtml(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.expected) << c.text;
        EXPECT_EQ(parsed, Color(c.expected)) << c.text;
    }
    // Holds wrong digit counts, and signs, spaces and a 0x prefix, which a general number parser
    // such as strtol would let through.
    const char* invalid[] = {"",     "#",      "#12",  "#12345", "#1234567",  "#123456789", "#GG0000", "#-12",
                             "#+12", "FF0000", "red2", " red",   "darkgreen", "#F 0",       "#0x1234"};
    for (const char* text : invalid) {
        // Starts from a colour that a failed parse must leave as it was, so callers can preset a
        // default.
        Color untouched = Color::magenta;
        EXPECT_FALSE(Color::TryParseHtml(text, untouched)) << '"' << text << '"';
        EXPECT_EQ(untouched, Color::magenta) << text;
    }
}

// Conversion to bytes clamps and rounds; arithmetic on colours does not clamp and treats alpha
// like the other channels.
TEST(Color, ConvertsToBytesAndHtml) {
    EXPECT_EQ(Color::red.ToHtmlRGBA(), "FF0000FF");
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80, and 0.25 * 255 = 63.75 to 64, hex 40.
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 0).ToHtmlRGBA(), "8040FF00");
    EXPECT_EQ(Color(2, -1, 0.999f, 1).ToHtmlRGBA(), "FF00FFFF");  // clamped, rounded to nearest
    EXPECT_EQ(Color32(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1)), Color32(0, 0, 0, 255));
    // The yellow constant differs from the HTML name "yellow", which parses to 255, 255, 0.
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    for (const char* html : {"1E90FF80", "00000000", "FFFFFFFF", "0A0B0C0D"}) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml(std::string("#") + html, parsed));
        EXPECT_EQ(parsed.ToHtmlRGBA(), html);
    }
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    // Twice gray, alpha included, so alpha ends at 2; values above 1 are kept until conversion.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::gray, 2), Color(1, 1, 1, 2));
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
    EXPECT_EQ(Color::gray * Color(1, 0.5f, 0, 1), Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(0.5f * Color::white, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color().a, 1);
}

// A rectangle contains its minimum edges but not its maximum ones, so two that share an edge never
// both claim a point on it.
TEST(Rect, EdgesAreHalfOpen) {
    // Given as x, y, width and height, so the far edges are 1 + 4 = 5 and 2 + 3 = 5.
    Rect r{1, 2, 4, 3};
    EXPECT_EQ(r.XMax(), 5);
    EXPECT_EQ(r.YMax(), 5);
    EXPECT_EQ(r.Center(), Vector2(3, 3.5f));
    EXPECT_EQ(r.Size(), Vector2(4, 3));
    EXPECT_EQ(r.Position(), Vector2(1, 2));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    struct PointCase {
        Vector2 point;
        bool inside;
    };
    const PointCase points[] = {{{1, 2}, true},  {{4.99f, 4.99f}, true}, {{5, 3}, false},
                                {{3, 5}, false}, {{0.99f, 3}, false},    {{3, 3}, true}};
    for (const PointCase& p : points) EXPECT_EQ(r.Contains(p.point), p.inside) << p.point;
    struct OverlapCase {
        Rect other;
        bool overlaps;
    };
    const OverlapCase others[] = {
        {{4, 4, 2, 2}, true},   {{5, 2, 1, 1}, false},  // touching the right edge only
        {{2, 3, 1, 1}, true},   {{-10, -10, 30, 30}, true},
        {{1, 5, 4, 1}, false},  {{2, 3, 0, 0}, false},  // empty
        {{6, 3, -2, 1}, false},                         // negative width contains nothing
    };
    for (const OverlapCase& o : others) {
        EXPECT_EQ(r.Overlaps(o.other), o.overlaps) << o.other;
        // Overlap must not depend on which rectangle asks, even when one is empty or has a
        // negative width.
        EXPECT_EQ(o.other.Overlaps(r), o.overlaps) << o.other;
    }
}

}  // namespace
}  // namespace globe
