/*
 * Checks that poses and pictures from the tracker arrive in the engine's own conventions. The
 * tracker's camera has y pointing down and its pictures start at the top row, while the engine's
 * camera has y up and its textures start at the bottom row. PoseOf builds poses for the first
 * test, which sends points through the tracker's matrix and through the placed camera and compares
 * the two. The field of view test does the same with pixels, and the picture test needs no scene
 * at all.
 */
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/tracking/CameraPicture.h"
#include "engine/tracking/CameraPose.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace globe {
namespace {

// Column c of the matrix is where q takes axis c, stored row by row, so the image of the x axis
// fills elements 0, 3 and 6. Euler(180, 0, 0) gives the diagonal 1, -1, -1: a print that faces the
// camera upright.
ar::Pose PoseOf(const Quaternion& q, Vector3 t) {
    ar::Pose pose;
    const Vector3 columns[3] = {q * Vector3::right, q * Vector3::up, q * Vector3::forward};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) pose.rotation[static_cast<size_t>(row * 3 + col)] = columns[col][row];
    pose.translation = {t.x, t.y, t.z};
    return pose;
}

TEST(CameraPose, TheCameraSeesEachPointOfThePrintWhereTheTrackerSawIt) {
    test::TestApp app({.boot = false});
    GameObject* target = GameObject::Create("Target");
    GameObject* camera = GameObject::Create("Camera");
    struct Case {
        Quaternion objectRotation;
        float objectScale;
        ar::Pose pose;
    };
    const Case cases[] = {
        {Quaternion::identity, 1, PoseOf(Quaternion::Euler(180, 0, 0), {0, 0, 0.5f})},
        {Quaternion::Euler(0, 30, 0), 6.5f, PoseOf(Quaternion::Euler(150, 20, 10), {0.05f, -0.02f, 0.6f})},
        {Quaternion::Euler(10, 0, 5), 2, PoseOf(Quaternion::Euler(210, -35, 80), {-0.1f, 0.08f, 0.9f})},
    };
    for (const Case& c : cases) {
        target->transform()->SetRotation(c.objectRotation);
        target->transform()->SetLocalScale({c.objectScale, c.objectScale, c.objectScale});
        CameraPose::Place(c.pose, target->transform(), camera->transform());
        const Transform* cam = camera->transform();
        // Target points: picture x right, y up, on the print (z = 0) and one off it.
        for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{0.1f, 0, 0}, Vector3{0, 0.05f, 0}, Vector3{0.02f, -0.03f, 0.04f}}) {
            const auto& r = c.pose.rotation;
            const auto& t = c.pose.translation;
            const Vector3 seen{r[0] * p.x + r[1] * p.y + r[2] * p.z + t[0], r[3] * p.x + r[4] * p.y + r[5] * p.z + t[1],
                               r[6] * p.x + r[7] * p.y + r[8] * p.z + t[2]};
            // The print lies in the target's xz plane: picture y becomes z, and height off the
            // print becomes y.
            const Vector3 world = target->transform()->TransformPoint({p.x, p.z, p.y});
            const Vector3 inCamera = cam->InverseTransformDirection(world - cam->Position());
            // Y changes sign between the two cameras, and distances grow with the object's scale.
            // In the first case the point (0, 0.05, 0) is seen at (0, -0.05, 0.5), so the engine's
            // camera must have it at (0, 0.05, 0.5).
            const Vector3 expected = c.objectScale * Vector3{seen.x, -seen.y, seen.z};
            EXPECT_NEAR(Vector3::Distance(inCamera, expected), 0, 1e-4 * c.objectScale);
        }
    }
    // Straight above the print: the camera looks down with the picture's top edge up.
    const CameraPose above = CameraPose::FromTargetPose(cases[0].pose);
    // A print seen 0.5 ahead puts the camera 0.5 above it, here in the target's own space, without
    // a scale.
    EXPECT_NEAR(Vector3::Distance(above.position, {0, 0.5f, 0}), 0, 1e-5);
    EXPECT_NEAR(Vector3::Dot(above.rotation * Vector3::forward, Vector3::down), 1, 1e-5);
    EXPECT_NEAR(Vector3::Dot(above.rotation * Vector3::up, Vector3::forward), 1, 1e-5);
}

// A point the tracker saw at a pixel of its picture shows on screen where the covering camera background
// draws that pixel, for a viewport wider and one narrower than the picture.
TEST(CameraPose, TheFieldOfViewLinesTheSceneUpWithTheCoveringPicture) {
    test::TestApp app({.boot = false});
    Camera* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    const ar::CameraIntrinsics k{500, 500, 320, 240};
    for (const Rect viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0, 0.25f, 1}}) {
        cam->rect = viewport;
        const Rect px = cam->PixelRect();
        // Worked out again for each viewport, as the aspect decides what is cropped. At an aspect
        // of 2 the picture fills the width and only 160 of its 240 rows above the centre show, so
        // the angle is 2 * atan(160 / 500), about 35.5 degrees.
        cam->fieldOfView = CameraPose::VerticalFieldOfView(k, 640, 480, cam->Aspect());
        // The larger ratio makes the picture cover the viewport; the smaller one would leave bars.
        const float scale = std::max(px.width / 640, px.height / 480);
        for (const Vector2 pixel : {Vector2{320, 90}, Vector2{600, 400}, Vector2{40, 260}}) {
            // The camera stands unturned at the origin, so camera and world coordinates agree.
            // Pixel (600, 400) becomes (0.56, -0.32, 1).
            const Vector3 point{(pixel.x - k.cx) / k.fx, -(pixel.y - k.cy) / k.fy, 1};  // one metre ahead
            const Vector3 screen = cam->WorldToScreenPoint(point);
            EXPECT_NEAR(screen.x, px.x + px.width / 2 + (pixel.x - 320) * scale, 0.5f) << px.width;
            EXPECT_NEAR(screen.y, px.y + px.height / 2 - (pixel.y - 240) * scale, 0.5f) << px.width;
        }
    }
}

// Row 0 of the image is the top one, yet it must land at y = 1 of the texture, with blue and red
// swapped and alpha filled in: bytes 1, 2, 3 read back as 3, 2, 1, 255.
TEST(CameraPicture, FramesBecomeOpaqueRgbaRowsFromTheBottom) {
    ar::Image bgr = ar::Image::Create(2, 2, 3);
    const std::uint8_t top[] = {1, 2, 3, 4, 5, 6};
    const std::uint8_t bottom[] = {7, 8, 9, 10, 11, 12};
    std::copy(std::begin(top), std::end(top), bgr.Row(0));
    std::copy(std::begin(bottom), std::end(bottom), bgr.Row(1));
    Texture texture;
    ASSERT_TRUE(CopyCameraPicture(bgr, texture));
    ASSERT_EQ(texture.Width(), 2);
    const Color32 topLeft = texture.GetPixel(0, 1), bottomRight = texture.GetPixel(1, 0);
    EXPECT_EQ((std::array<int, 4>{topLeft.r, topLeft.g, topLeft.b, topLeft.a}), (std::array<int, 4>{3, 2, 1, 255}));
    EXPECT_EQ((std::array<int, 4>{bottomRight.r, bottomRight.g, bottomRight.b, bottomRight.a}),
              (std::array<int, 4>{12, 11, 10, 255}));

    // One channel instead of three, into the same texture, which has to change its size from 2 x 2
    // to 3 x 1.
    ar::Image grey = ar::Image::Create(3, 1, 1);
    grey.Row(0)[2] = 200;
    ASSERT_TRUE(CopyCameraPicture(grey, texture));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.GetPixel(2, 0).g, 200);

    // An empty image is refused and leaves the texture untouched, which the unchanged revision
    // shows.
    const unsigned revision = texture.Revision();
    EXPECT_FALSE(CopyCameraPicture(ar::Image{}, texture));
    EXPECT_EQ(texture.Revision(), revision);
}

}  // namespace
}  // namespace globe
