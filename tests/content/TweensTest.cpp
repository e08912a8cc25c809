/*
 * Steps an app by fixed frame times and checks that tweens move, scale and rotate their objects to
 * the target and then take themselves off. A tween is added to a transform and advances with the
 * app's frames, so a test adds it, steps part of the way or past the end, and reads the transform.
 * The last test checks delayed calls across a scene load.
 */
#include "app/content/Runtime.h"
#include "app/content/tweens/Tweens.h"
#include "tests/support/TestApp.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace globe::app {
namespace {

using test::TempDir;
using test::TestApp;

// A frame time that does not divide the tween times, so increments overshoot.
constexpr float kFrame = 0.07f;

TEST(Tweens, EachKindEndsExactlyAtItsTargetAndRemovesItself) {
    TestApp app({.frameTime = kFrame, .boot = false});
    GameObject* o = GameObject::Create("mover");
    GameObject* ui = GameObject::Create("panel", nullptr, true);
    DoMove::Add(o->transform(), {1, 2, 3}, 0.5f, false);
    DoScale::Add(o->transform(), {2, 2, 2}, 0.5f);
    DoMoveUIAnchors::Add(ui->transform(), Vector2{100, -50}, 0.5f);
    // Three frames make 0.21 s of 0.5 s, about 0.42 of the way, well inside the bounds below.
    app.Step(3);  // mid-way: part of the way, linearly
    EXPECT_GT(o->transform()->LocalPosition().x, 0.2f);
    EXPECT_LT(o->transform()->LocalPosition().x, 0.8f);
    app.Advance(0.5f);
    EXPECT_EQ(o->transform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(o->transform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(ui->rectTransform()->AnchoredPosition3D(), Vector3(100, -50, 0));
    // Asks for the base type, so a leftover tween of either kind on this object would be found.
    EXPECT_EQ(o->GetComponent<Tween>(), nullptr);
    EXPECT_EQ(ui->GetComponent<Tween>(), nullptr);
    EXPECT_NE(GameObject::Find("mover"), nullptr);  // the object stays

    // With zero time the target is set inside Add; no frame is stepped before the check.
    DoMove::Add(o->transform(), {5, 5, 5}, 0, false);  // no time: at once
    EXPECT_EQ(o->transform()->LocalPosition(), Vector3(5, 5, 5));
}

TEST(Tweens, RotationFrom350To10GoesBackThrough180) {
    TestApp app({.frameTime = kFrame, .boot = false});
    GameObject* o = GameObject::Create("turner");
    o->transform()->SetLocalEulerAngles({0, 350, 0});
    // The angle is interpolated as a plain number, from 350 down to 10, not along the shorter 20
    // degree arc.
    DoRotate::Add(o->transform(), {0, 10, 0}, 1);
    bool passedBehind = false, passedFront = false;
    // Twenty frames make 1.4 s, enough for the 1 s turn. Each moves about 24 degrees, so one must
    // land in the 40 degree window around 180.
    for (int i = 0; i < 20; ++i) {
        app.Step();
        float y = o->transform()->LocalEulerAngles().y;
        passedBehind |= y > 160 && y < 200;
        passedFront |= y < 5 || y > 355;
    }
    EXPECT_TRUE(passedBehind);
    EXPECT_FALSE(passedFront);
    EXPECT_NEAR(o->transform()->LocalEulerAngles().y, 10, 1e-3);
    EXPECT_EQ(o->GetComponent<Tween>(), nullptr);
}

TEST(Tweens, ATweenEndsWithItsObject) {
    TestApp app({.frameTime = kFrame, .boot = false});
    GameObject* o = GameObject::Create("doomed");
    DoMove::Add(o->transform(), {1, 0, 0}, 1, true);
    app.Step();
    GameObject::Destroy(o);
    // Runs well beyond the tween's 1 s, so a surviving tween would have had frames to act in.
    app.Advance(2);  // nothing runs against the destroyed object
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST(Runtime, DelaySurvivesASceneLoadAndLeavesTheBackKeyAlone) {
    TempDir content("globe-runtime");
    content.Write("resources/Scenes.json", R"({"scenes": ["SceneOne", "SceneTwo"]})");
    content.Write("resources/Scenes/SceneOne.json", R"({"children": [{"name": "One"}]})");
    content.Write("resources/Scenes/SceneTwo.json", R"({"children": [{"name": "Two"}]})");
    TestApp app({.content = content.Path(), .frameTime = 0.1f});
    int ran = 0;
    Runtime::Delay(1, [&] { ++ran; });
    app.GetEngine().Scenes().LoadScene("SceneTwo");
    app.Advance(0.5f);
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    EXPECT_EQ(ran, 0);
    // Brings the total to about 1.1 s, just past the delay of 1 s.
    app.Advance(0.6f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(GameObject::Find("Runtime"), Runtime::Instance()->gameObject());
    app.PressKey(KeyCode::Escape);
    EXPECT_FALSE(app.GetEngine().QuitRequested());
}

}  // namespace
}  // namespace globe::app
