// The science scene as a user goes through it: the menu, a lesson chosen, revealed by the printed
// target, the skip control or the one-click wait, and closed back onto the menu.
#include "ScienceFixture.h"

#include "engine/ui/Button.h"

namespace globe::app::test {
namespace {

TEST_F(ScienceTest, ALessonWaitsHiddenForTheTargetThenShowsAndTheBackButtonReturnsToTheMenu) {
    Start();
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(tracker->IsActive());  // the scene opens with tracking stopped

    Choose("Two");
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(Shown("ScienceScreen(Clone)/UIContent/OneClick"));
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_FALSE(Lesson()->Loading());
    EXPECT_FALSE(View()->ActiveSelf());  // loaded, and hidden until the target is found
    EXPECT_FALSE(Lesson()->ClassesModel->ActiveSelf());
    EXPECT_TRUE(tracker->IsActive());
    EXPECT_EQ(Narrating(), "");

    camera->axialY = 40;
    camera->distance = 1;
    Found();
    EXPECT_TRUE(View()->ActiveSelf());
    EXPECT_TRUE(Lesson()->ClassesModel->ActiveInHierarchy());
    EXPECT_EQ(Lesson()->ClassesModel->Name(), "Two_0(Clone)");
    EXPECT_FALSE(Shown("ScienceScreen(Clone)/UIContent/OneClick"));
    EXPECT_FALSE(tracker->IsActive());
    EXPECT_FLOAT_EQ(camera->axialY, 180);  // the camera is back at its default view
    EXPECT_FLOAT_EQ(camera->distance, 0.3f);
    EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/Two_0");

    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/Back"));
    app->Step(2);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(Shown("ScienceScreen(Clone)/UIContent"));
    EXPECT_EQ(Lesson(), nullptr);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(app->Find("Root"), nullptr);
    EXPECT_EQ(app->Find("Two_0(Clone)"), nullptr);
    EXPECT_FALSE(tracker->IsActive());
}

TEST_F(ScienceTest, TheSceneBackButtonClosesOnlyTheLessonThatIsOpen) {
    Start();
    Open("Two");
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonBack"));  // the lesson's own back button
    app->Step(2);
    EXPECT_TRUE(MenuShown());

    Open("Three");
    ASSERT_NE(Lesson(), nullptr);
    Button* back = app->Find("ScienceScreen(Clone)/UIContent/Back")->GetComponent<Button>();
    EXPECT_EQ(back->onClick.Count(), 1u);  // the closed lesson left no listener behind
    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/Back"));
    app->Step(2);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Lesson(), nullptr);
    EXPECT_EQ(back->onClick.Count(), 0u);

    Open("One");  // and the menu works again
    EXPECT_TRUE(View()->ActiveSelf());
}

TEST_F(ScienceTest, OneClickModeShowsTheLessonATenthOfASecondAfterTheChoiceWithoutTracking) {
    Start(/*oneClick=*/true);
    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UISelect/One"));
    app->Step();  // 0.05 s
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_FALSE(View()->ActiveSelf());
    app->Step(2);  // 0.15 s
    EXPECT_TRUE(View()->ActiveSelf());
    EXPECT_EQ(tracker->starts, 0);
    EXPECT_FALSE(Shown("ScienceScreen(Clone)/UIContent/OneClick"));
}

TEST_F(ScienceTest, ARevealBeforeTheLessonHasLoadedShowsItOnceLoadingEnds) {
    Start();
    // The choice and the reveals in one frame, before the lesson's row has been read: the skip control
    // and the found event together.
    screen->CreateOneClasses("Two");
    ASSERT_TRUE(Lesson()->Loading());
    screen->OneButtonClick();
    tracker->PushStatus("Globe", ar::TargetStatus::TRACKED);
    app->Step(4);
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_FALSE(Lesson()->Loading());
    EXPECT_TRUE(View()->ActiveSelf());
    EXPECT_TRUE(Lesson()->ClassesModel->ActiveInHierarchy());
    EXPECT_EQ(app->Find("Root")->transform()->ChildCount(), 1);  // one model, shown once
    EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/Two_0");
}

TEST_F(ScienceTest, AFoundTargetWhileTheMenuIsShownChangesNothing) {
    Start();
    camera->axialX = 60;
    Found();
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Lesson(), nullptr);
    EXPECT_FLOAT_EQ(camera->axialX, 15);  // only the camera is reset
    EXPECT_FALSE(tracker->IsActive());
}

TEST_F(ScienceTest, ALessonWithoutItsRowStaysEmptyAndTheBackButtonsStayUnconnected) {
    Start();
    Choose("Nothing");
    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/OneClick"));
    app->Step(3);
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_TRUE(Lesson()->Loading());
    EXPECT_FALSE(View()->ActiveSelf());
    EXPECT_EQ(Lesson()->ClassesModel.Get(), nullptr);
    EXPECT_EQ(app->Find("ScienceScreen(Clone)/UIContent/Back")->GetComponent<Button>()->onClick.Count(), 0u);
}

TEST_F(ScienceTest, WithoutTheCameraPermissionTrackingStaysOffAndTheSkipControlStillOpensTheLesson) {
    Start();
    app->Backend().cameraAvailable = false;
    Choose("One");
    EXPECT_EQ(tracker->starts, 0);
    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/OneClick"));
    app->Step(2);
    EXPECT_TRUE(View()->ActiveSelf());
}

}  // namespace
}  // namespace globe::app::test
