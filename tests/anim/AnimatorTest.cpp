/*
 * Checks how an animator moves between states, samples its clips and sends their events, using
 * small controllers written as JSON. Most tests call Step with chosen times, so the expected poses
 * can be worked out by hand from the keys. One test leaves the stepping to the app's frames
 * instead. The event tests count what a recording component hears.
 */
#include "engine/anim/Animator.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace globe::test {
namespace {

// A curve's path names a child of the animated object, and an empty path the object itself. Keys
// are a time in seconds followed by the value. The transition from "Any" applies in every state
// while open is false.
constexpr const char* kLid = R"({
  "parameters": {"open": false},
  "defaultState": "closed",
  "states": [
    {"name": "closed", "clip": {"curves": [{"path": "Lid", "rotation": [[0, [0, 0, 0]]]}]}},
    {"name": "opening", "clip": {"length": 1, "curves": [
        {"path": "Lid", "rotation": [[0, [0, 0, 0]], [1, [90, 0, 0]]]},
        {"path": "", "position": [[0, [0, 0, 0]], [0.5, [0, 2, 0]], [1, [0, 2, 4]]], "scale": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]}},
    {"name": "pose", "speed": 2, "clip": {"length": 2, "loop": true, "curves": [
        {"path": "", "position": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}]}}
  ],
  "transitions": [
    {"from": "closed", "to": "opening", "parameter": "open", "value": true},
    {"from": "Any", "to": "closed", "parameter": "open", "value": false}
  ]})";

class AnimatorTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the app exists by the time
    // objects are created.
    AnimatorTest() {
        box = GameObject::Create("Box");
        lid = GameObject::Create("Lid", box->transform())->transform();
        animator = box->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kLid, "lid"));
    }
    // Must stay above app, whose options use its path; being destroyed in reverse order, the app
    // also goes before the folder.
    TempDir content{"anim"};
    TestApp app{TestAppOptions{.content = content.Path(), .boot = false}};
    GameObject* box = nullptr;
    Transform* lid = nullptr;
    Animator* animator = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) { EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z; }

TEST_F(AnimatorTest, ABoolParameterLeadsIntoAClipThatIsSampledLinearlyAndHeldAtItsEnd) {
    EXPECT_EQ(animator->CurrentStateName(), "closed");
    animator->Step(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "closed");
    animator->SetBool("open", true);
    animator->Step(0);  // the transition: the new state starts at its first frame
    EXPECT_EQ(animator->CurrentStateName(), "opening");
    // At 0.25 s the box is halfway between its keys at 0 and 0.5, so y = 1, and the lid has turned
    // a quarter of 90 degrees.
    animator->Step(0.25f);
    ExpectNear(box->transform()->LocalPosition(), {0, 1, 0});
    ExpectNear(lid->LocalEulerAngles(), {22.5f, 0, 0});
    // At 0.75 s the box is halfway between (0, 2, 0) and (0, 2, 4), and its scale is 1 + 2 * 0.75
    // = 2.5.
    animator->Step(0.5f);
    ExpectNear(box->transform()->LocalPosition(), {0, 2, 2});
    ExpectNear(box->transform()->LocalScale(), {2.5f, 2.5f, 2.5f});
    // Far past the 1 s clip, which does not loop, so the last keys hold.
    animator->Step(5);
    ExpectNear(box->transform()->LocalPosition(), {0, 2, 4});
    ExpectNear(lid->LocalEulerAngles(), {90, 0, 0});
    animator->SetBool("open", false);
    // One step both takes the transition and applies the closed pose to the lid.
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "closed");
    ExpectNear(lid->LocalEulerAngles(), {0, 0, 0});
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsBeginningAndLoopingClipsWrap) {
    animator->SetBool("open", true);  // else the any-state transition takes it back to "closed"
    animator->Play("pose");
    animator->Step(0.75f);  // speed 2: 1.5 s into the clip
    ExpectNear(box->transform()->LocalPosition(), {1.5f, 0, 0});
    animator->Step(0.5f);  // 2.5 s: wrapped to 0.5 s
    ExpectNear(box->transform()->LocalPosition(), {0.5f, 0, 0});
    animator->Play("pose");
    // No step comes between, so Play itself must apply the first frame.
    ExpectNear(box->transform()->LocalPosition(), {0, 0, 0});
    EXPECT_EQ(animator->StateTime(), 0);
    // An unknown state leaves the current one playing, and an unknown parameter reads as false.
    animator->Play("nowhere");
    EXPECT_EQ(animator->CurrentStateName(), "pose");
    EXPECT_FALSE(animator->GetBool("nothing"));
}

TEST_F(AnimatorTest, TheAnimatorRunsWithTheFrames) {
    animator->SetBool("open", true);
    app.Step();      // takes the transition
    // 2 s is longer than the 1 s clip, so the box rests at its last key however the time is split
    // into frames.
    app.Advance(2);  // then plays the whole clip
    ExpectNear(box->transform()->LocalPosition(), {0, 2, 4});
}

}  // namespace
}  // namespace globe::test

namespace globe::test {
namespace {

// Records the animation events it receives.
class EventLog : public Component {
public:
    std::vector<std::string> heard;
    void Chime() { heard.push_back("Chime"); }
    void Done() { heard.push_back("Done"); }
    // Ties the event names used in the clips to the methods that record them.
    static void Bind(ClassBinder<EventLog>& b) { b.Message("Chime", &EventLog::Chime).Message("Done", &EventLog::Done); }
};
GLOBE_COMPONENT(EventLog);

// The bare string among the events of "once" is there to be reported; the entries before it must
// still work.
constexpr const char* kChimes = R"({
  "defaultState": "ring",
  "states": [
    {"name": "ring", "clip": {"length": 2, "loop": true, "events": [[0.5, "Chime"], [1.5, "Chime"]], "curves": []}},
    {"name": "once", "clip": {"length": 1, "events": [[0, "Chime"], [0.9, "Done"], "malformed"], "curves": []}}
  ]})";

TEST(AnimationEvents, AreSentAsThePlayingTimePassesThemOnceATurn) {
    TempDir content{"anim-events"};
    TestApp app{TestAppOptions{.content = content.Path(), .boot = false}};
    GameObject* bell = GameObject::Create("Bell");
    auto* log = bell->AddComponent<EventLog>();
    auto* animator = bell->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(kChimes, "chimes"));
    EXPECT_TRUE(app.LogContains("an event is not"));

    struct Step {
        float seconds;
        // A running total since the start, not the number heard in this step.
        size_t heardAfter;
    };
    // 0 to 0.4: nothing; to 1.4: the one at 0.5; to 1.5: none (1.5 is not yet passed); to 4.6: 1.5, 2.5,
    // 3.5 and 4.5 (wrapping twice).
    for (const Step& s : {Step{0.4f, 0}, Step{1.0f, 1}, Step{0.1f, 1}, Step{3.1f, 5}}) {
        animator->Step(s.seconds);
        EXPECT_EQ(log->heard.size(), s.heardAfter) << "at " << animator->StateTime();
    }

    log->heard.clear();
    // Starts the new clip at 0, although the other had been playing for 4.6 s.
    animator->Play("once");
    animator->Step(0.5f);  // the event at 0 goes with the first step
    // Goes from 0.5 to 1 s and so passes the event at 0.9.
    animator->Step(0.5f);
    animator->Step(5);  // a clip that does not loop meets its events once
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Chime", "Done"}));
}

}  // namespace
}  // namespace globe::test
