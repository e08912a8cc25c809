/*
 * Drives the camera component through its static calls and simulated touches, and reads the result
 * from its orbit values and the camera's transform. TakeConsole starts a touch orbit from the
 * camera's present angles; GivebackConsole ends it, after which tracker poses place the camera.
 * Orbit values change on the call itself, but the transform follows in a later frame, so tests
 * step the app before reading it. The remaining cases cover fingers resting on a button, the
 * background switch, and the same calls once the camera is gone.
 */
#include "GlobeFixture.h"

#include "app/globe/ArCamera.h"
#include "engine/scene/Template.h"

namespace globe::app::test {
namespace {

class ArCameraTest : public GlobeTest {
protected:
    ArCameraTest() {
        content.Write("resources/Screen.json", R"({
          "name": "Screen", "layer": "UI", "rect": {},
          "components": [ { "type": "Canvas", "ReferenceResolution": [1920, 1080] } ],
          "children": [ { "name": "Button", "rect": { "anchoredPosition": [0, 0], "sizeDelta": [400, 300] },
                          "components": [ { "type": "Text", "text": "back" }, { "type": "Button" } ] } ]
        })");
        // The app is started again after the template is written, and the camera is created only
        // afterwards, so that it belongs to the new run.
        Restart();
        camera = GameObject::Create("ARCamera");
        camera->transform()->SetLocalEulerAngles({30, 45, 0});
        // This point is about 1.41 from the origin, so the orbit distance of 2 expected later
        // cannot simply be the camera's own distance.
        camera->transform()->SetPosition({0, 1, -1});
        camera->AddComponent<ArCamera>();
        app->Step();
    }

    // One finger dragged by `step` pixels a frame for `frames` frames from `from`.
    void Drag(Vector2 from, Vector2 step, int frames) {
        app->TouchBegin(from);
        app->Step();
        for (int i = 1; i <= frames; ++i) {
            // Positions are computed from the starting point and not added up: from (1500, 200)
            // with a step of (20, 0), five frames end at (1600, 200), where the finger is lifted.
            app->TouchMove(from + static_cast<float>(i) * step);
            app->Step();
        }
        app->TouchEnd(from + static_cast<float>(frames) * step);
        app->Step();
    }

    GameObject* camera = nullptr;
};

TEST_F(ArCameraTest, TakeConsoleOrbitsFromTheCamerasAnglesAndGivebackLeavesItToTheTracker) {
    ArCamera::TakeConsole();
    ASSERT_TRUE(ArCamera::sole->enable);
    EXPECT_NEAR(ArCamera::tc->cX, 30, 1e-3);
    EXPECT_NEAR(ArCamera::tc->cY, 45, 1e-3);
    EXPECT_FLOAT_EQ(ArCamera::tc->cDistance, 2);
    app->Step();
    Transform* t = camera->transform();
    EXPECT_NEAR(t->Position().Magnitude(), 2, 1e-4);
    // The globe sits at the origin, so the direction to it is the negated position. A dot product
    // of 1 means the camera looks straight along it.
    EXPECT_NEAR(Vector3::Dot(t->Forward(), -t->Position().Normalized()), 1, 1e-4);  // looking at the globe

    Drag({1500, 200}, {20, 0}, 5);  // away from the UI
    EXPECT_GT(ArCamera::tc->cY, 45);
    const Vector3 orbiting = t->Position();

    ArCamera::GivebackConsole();
    EXPECT_FALSE(ArCamera::sole->enable);
    // The same drag as before, now without the console: neither the yaw nor the position may move.
    const float yaw = ArCamera::tc->cY;
    Drag({1500, 200}, {20, 0}, 5);
    EXPECT_FLOAT_EQ(ArCamera::tc->cY, yaw);
    EXPECT_NEAR(Vector3::Distance(t->Position(), orbiting), 0, 1e-5);

    // The tracker moves the camera while its target is shown: straight above the print, 0.5 m up.
    AddTarget("Globe");
    app->Step();
    ar::Pose above;
    // A half turn about the x axis. With the offset of 0.5 along the target's z axis, the camera
    // is expected at (0, 0.5, 0) looking down, so the target's z becomes the world's y.
    above.rotation = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    above.translation = {0, 0, 0.5f};
    tracker->PushStatus("Globe", ar::TargetStatus::TRACKED);
    tracker->PushPose("Globe", above);
    app->Step();
    EXPECT_NEAR(Vector3::Distance(t->Position(), {0, 0.5f, 0}), 0, 1e-4);
    EXPECT_NEAR(Vector3::Dot(t->Forward(), Vector3::down), 1, 1e-4);
}

TEST_F(ArCameraTest, TakeConsoleKeepsTheWayTheCameraLooksForPitchesEitherSideOfLevel) {
    // Angles read back as 0..360: a camera looking a little up reads 340 and must not orbit from 80.
    for (float pitch : {-80.0f, -20.0f, -0.5f, 0.0f, 0.5f, 20.0f, 80.0f}) {
        SCOPED_TRACE(pitch);
        // Ends the orbit of the previous pass, so that the angles set next are the ones
        // TakeConsole starts from.
        ArCamera::GivebackConsole();
        Transform* t = camera->transform();
        t->SetLocalEulerAngles({pitch, 45, 0});
        const Vector3 forward = t->Forward();
        ArCamera::TakeConsole();
        // The pitch must come back signed: one set to -20 may read as 340 from the transform but
        // has to give -20 here.
        EXPECT_NEAR(ArCamera::tc->cX, pitch, 1e-3);
        EXPECT_NEAR(ArCamera::tc->cY, 45, 1e-3);
        app->Step();
        // Compares the view direction after an orbit frame, so a jump at takeover shows up even
        // where the stored angles look right.
        EXPECT_NEAR(Vector3::Dot(t->Forward(), forward), 1, 1e-4);
    }
}

TEST_F(ArCameraTest, TouchOrbitHoldsStillWhileAFingerRestsOnAButton) {
    Instantiate("Screen");
    app->Step();
    ArCamera::TakeConsole();
    app->Step();
    const Vector2 button = globe::test::TestApp::ScreenCentre(app->Find("Screen(Clone)/Button"));
    // Read after TakeConsole and one frame, so that later differences can come only from the
    // touches.
    const float pitch = ArCamera::tc->cX, yaw = ArCamera::tc->cY, distance = ArCamera::tc->cDistance;

    // Five moves of (6, 4) add up to 30 by 20 pixels from the button's centre.
    Drag(button, {6, 4}, 5);  // small moves that stay on the button
    EXPECT_FLOAT_EQ(ArCamera::tc->cX, pitch);
    EXPECT_FLOAT_EQ(ArCamera::tc->cY, yaw);

    // A second finger spreading away from the resting one zooms nothing either.
    app->TouchBegin(button, 0);
    app->TouchBegin({1500, 200}, 1);
    app->Step();
    for (int i = 1; i <= 5; ++i) {
        app->TouchMove({1500 + 30.0f * static_cast<float>(i), 200}, 1);
        app->Step();
        // Holds although the moving finger is off the UI: the one resting on the button is enough.
        EXPECT_TRUE(ArCamera::IsClickOnGUI());
    }
    app->TouchEnd(button, 0);
    app->TouchEnd({1650, 200}, 1);
    app->Step();
    // The second finger went from 1500 to 1650, a spread of 150 pixels, and the distance still has
    // not changed.
    EXPECT_FLOAT_EQ(ArCamera::tc->cDistance, distance);

    // The same drag away from the UI turns the camera.
    Drag({1500, 200}, {6, 4}, 5);
    // Shows that a drag of this size is enough to turn the camera, so the stillness above was due
    // to the button.
    EXPECT_NE(ArCamera::tc->cY, yaw);
}

TEST_F(ArCameraTest, BackgroundsSwitchOnTheScenesCameraOnly) {
    GameObject* bg = GameObject::Create("Bg");
    bg->SetActive(false);
    ArCamera::sole->Bg = bg;
    ArCamera::SetBg(true);
    EXPECT_TRUE(bg->ActiveSelf());
    // SwitchBg flips the background and returns its new state: it was on, so the first call gives
    // false and the second true.
    EXPECT_FALSE(ArCamera::SwitchBg());
    EXPECT_TRUE(ArCamera::SwitchBg());
    ArCamera::SetBgAlways(true);  // none set: nothing happens

    GameObject::Destroy(camera);
    // Destruction takes effect with the frame; after it the static reference reads as empty.
    app->Step();
    EXPECT_FALSE(ArCamera::sole);
    // With no camera in the scene the calls must do nothing and return, and SwitchBg reports
    // false.
    ArCamera::TakeConsole();
    EXPECT_FALSE(ArCamera::SwitchBg());
}

}  // namespace
}  // namespace globe::app::test
