/*
 * Checks 3D ray casts and the taps built on colliders, by placing objects in a headless app and
 * comparing hits with distances worked out by hand. Ray casts are made directly after placing,
 * without a step, so they must see transforms, layers and active state as they are at that moment.
 * Taps go through simulated touches and frames instead, and need a camera tagged as the main one.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderTap.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace globe::test {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // Declared before the app because the app's options take its path.
    TempDir content{"physics"};
    TestApp app{TestAppOptions{.content = content.Path(), .boot = false}};
};

GameObject* At(const char* name, Vector3 position) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    return o;
}

TEST_F(PhysicsTest, RaysHitTheNearestShapeAndReportPointNormalAndDistance) {
    At("Sphere", {0, 0, 5})->AddComponent<SphereCollider>();  // radius 0.5
    GameObject* box = At("Box", {0, 0, 10});
    box->AddComponent<BoxCollider>()->size = {2, 2, 2};
    GameObject* quad = At("Quad", {3, 0, 5});
    // Two triangles share a diagonal and form a 2 x 2 square around (3, 0, 5). The rays cross it
    // at local (0, 0.5), off that diagonal.
    quad->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});

    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
        Vector3 normal;
    };
    // Distances run to the near surface: the sphere at z 5 with radius 0.5 gives 4.5, and from z
    // 20 the box, whose far face is at z 11, gives 9. Normals point back towards the origin of the
    // ray, even for the quad hit from behind.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100, "Sphere", 4.5f, {0, 0, -1}},
        {{0, 0, 20}, {0, 0, -1}, 100, "Box", 9, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 1}, 4.4f, nullptr, 0, {}},        // too short
        {{0, 2, 0}, {0, 0, 1}, 100, nullptr, 0, {}},         // passes above everything
        {{3, 0.5f, 0}, {0, 0, 1}, 100, "Quad", 5, {0, 0, -1}},
        {{3, 0.5f, 9}, {0, 0, -3}, 100, "Quad", 4, {0, 0, 1}},  // from behind; direction need not be unit
        {{0, 0, 5}, {0, 0, 1}, 100, "Box", 4, {0, 0, -1}},   // starts inside the sphere: only the box
        {{0, 0, 0}, {0, 0, 0}, 100, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        SCOPED_TRACE(c.expected ? c.expected : "miss");
        ASSERT_EQ(any, c.expected != nullptr);
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4f);
        // Distance is in world units whatever the length of the direction: from z 9 along (0, 0,
        // -3), a distance of 4 ends at z 5, not at z -3.
        Ray unit{c.origin, c.direction.Normalized()};
        EXPECT_NEAR(Vector3::Distance(hit.point, unit.origin + unit.direction * c.distance), 0, 1e-4f);
    }
}

TEST_F(PhysicsTest, TransformsLayersAndHiddenObjectsDecideWhatIsHit) {
    GameObject* box = At("Box", {0, 0, 5});
    box->AddComponent<BoxCollider>();
    box->transform()->SetLocalScale({4, 1, 1});
    // The box now spans z 3 to 7 and x -0.5 to 0.5. The ray at x 0.8 therefore misses, though it
    // would hit if the rotation were ignored.
    box->transform()->SetEulerAngles({0, 90, 0});  // now 4 long along z, 1 wide along x
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, hit));

    box->SetLayer(9);
    // The mask has one bit per layer; this one has every bit but that of layer 9, and the next has
    // only that bit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1u << 9)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, 1u << 9));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, AMeshColliderUsesTheMeshFilterBesideIt) {
    GameObject* o = At("Ball", {0, 0, 4});
    o->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
    o->AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The sphere is made of triangles, so its surface is only near 4 - 0.5 and the tolerance is
    // wider than for exact shapes.
    EXPECT_NEAR(hit.distance, 3.5f, 0.01f);
    EXPECT_LT(hit.normal.z, -0.99f);
}

class Tapped : public Component, public ColliderTapHandler {
public:
    int taps = 0;
    void OnMouseUpAsButton() override { ++taps; }
};

// The camera looks along z at the ball, which puts it at the screen centre, while the corner point
// misses it. Press and release must both land on the ball.
TEST_F(PhysicsTest, ATapIsAPressAndReleaseOnTheSameColliderSeenByTheMainCamera) {
    GameObject* eye = At("Eye", {0, 0, -5});
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* ball = At("Ball", {0, 0, 0});
    ball->AddComponent<SphereCollider>();
    auto* tapped = ball->AddComponent<Tapped>();
    app.Step();
    Vector2 size = app.Backend().ScreenSize();
    Vector2 centre = size / 2;
    Vector2 corner{5, 5};

    app.Tap(centre);
    EXPECT_EQ(tapped->taps, 1);
    app.TouchBegin(centre);  // pressed on it, released beside it
    app.Step();
    app.TouchEnd(corner);
    app.Step(2);
    app.TouchBegin(corner);  // pressed beside it, released on it
    app.Step();
    app.TouchEnd(centre);
    app.Step(2);
    EXPECT_EQ(tapped->taps, 1);
    // The collider stays enabled and is still under the pointer; only the disabled handler keeps
    // the count at 1.
    tapped->SetEnabled(false);
    app.Tap(centre);
    EXPECT_EQ(tapped->taps, 1);
}

}  // namespace
}  // namespace globe::test
