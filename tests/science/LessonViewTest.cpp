// The lesson view: element buttons, page switching with its texts, markers, model and narration, the
// audio and text buttons, and the content errors that stop a step.
#include "ScienceFixture.h"

#include "app/content/sound/Captions.h"
#include "app/science/UILessonSecondaryMenu.h"
#include "app/science/UILessonUIElementButton.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/RectTransform.h"
#include "tests/support/ToastTexts.h"

#include <cmath>

namespace globe::app::test {
namespace {

// Prefix for the paths of the panel's children. It is wrapped in std::string where it is used,
// since two C strings cannot be joined with +.
constexpr const char* kPanel = "UILesson(Clone)/TextPanel";

TEST_F(ScienceTest, ElementButtonsRunFromMinus900ToMinus100JoinedByLinesExceptTheLast) {
    struct Case {
        const char* lesson;
        std::vector<float> x;
        // Width of the line from one button to the next, which equals their spacing: the 800 units
        // from -900 to -100 divided by the number of gaps, so 800 for two buttons and 400 for
        // three. It goes unused for "One", which has no buttons.
        float line;
    };
    for (const Case& c : {Case{"One", {}, 0}, Case{"Two", {-900, -100}, 800}, Case{"Three", {-900, -500, -100}, 400}}) {
        SCOPED_TRACE(c.lesson);
        Start();
        Open(c.lesson);
        std::vector<UILessonUIElementButton*> buttons = View()->GetComponentsInChildren<UILessonUIElementButton>(true);
        ASSERT_EQ(buttons.size(), c.x.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            RectTransform* rect = buttons[i]->rectTransform();
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, c.x[i]);
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 90);
            EXPECT_EQ(rect->SizeDelta(), (Vector2{70, 70}));
            // Ties the search order to the page order: the i-th button found must open page i, or
            // the positions checked above would belong to other pages.
            EXPECT_EQ(buttons[i]->Index, static_cast<int>(i));
            RectTransform* line = buttons[i]->RectTransformLine.Get();
            const bool last = i + 1 == buttons.size();
            // Each button carries the line towards its right-hand neighbour. The last one has no
            // neighbour, so its line is hidden and its width is not checked.
            EXPECT_EQ(line->gameObject()->ActiveSelf(), !last);
            if (!last) {
                EXPECT_EQ(line->SizeDelta(), (Vector2{c.line, 5}));
            }
        }
        // With one page there are no buttons, yet the page loads whole.
        if (c.x.empty()) {
            EXPECT_EQ(TextOf(std::string(kPanel) + "/TextName"), "太阳");
            EXPECT_EQ(TextOf(std::string(kPanel) + "/TextPinyin"), "tài yáng");
            EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/One_0");
        }
    }
}

// The buttons are placed from the window's middle: the bar under them must be too, or at 21:9 they float
// off its right end.
TEST_F(ScienceTest, ElementButtonsStandOnTheirBarAtEveryWindowWidth) {
    // Ratios of 16:9, 4:3 and about 21:9, so the bar is tried both narrower and wider than the
    // usual window.
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{800, 600}, Vector2{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Start();
        // The size changes before the lesson opens, and the steps after it let the app take it in,
        // so the view is built at the new width.
        app->Backend().screenSize = size;
        app->Step(2);
        Open("Three");
        app->Step(2);
        GameObject* bar = app->Find("UILesson(Clone)/ElementBar");
        ASSERT_NE(bar, nullptr);
        Vector3 b[4];
        bar->rectTransform()->GetWorldCorners(b);
        const auto buttons = View()->GetComponentsInChildren<UILessonUIElementButton>(true);
        ASSERT_EQ(buttons.size(), 3u);
        for (UILessonUIElementButton* button : buttons) {
            Vector3 c[4];
            button->rectTransform()->GetWorldCorners(c);
            // Corner 0 is the lower left and corner 2 the upper right, so these four checks ask
            // for the whole button to lie inside the bar. Touching the bar's edge is allowed.
            EXPECT_GE(c[0].x, b[0].x);
            EXPECT_LE(c[2].x, b[2].x);
            EXPECT_GE(c[0].y, b[0].y);
            EXPECT_LE(c[2].y, b[2].y);
        }
    }
}

TEST_F(ScienceTest, SwitchingPagesShowsEachPagesTextsMarkerModelAndNarration) {
    Start();
    Open("Two");
    const std::string name = std::string(kPanel) + "/TextName";
    const std::string pinyin = std::string(kPanel) + "/TextPinyin";
    EXPECT_EQ(TextOf(name), "根和茎");
    EXPECT_EQ(TextOf(pinyin), "gēn hé jīng");
    EXPECT_EQ(TextOf(std::string(kPanel) + "/TextDescription"), "根吸收水分。");
    // One select point per page, and just the current page's is active.
    ASSERT_EQ(Lesson()->ChildButtonsSelectPoint.size(), 2u);
    EXPECT_TRUE(Lesson()->ChildButtonsSelectPoint[0]->ActiveSelf());
    EXPECT_FALSE(Lesson()->ChildButtonsSelectPoint[1]->ActiveSelf());

    // The user moved the model aside and turned the camera; the next page stands where the model was,
    // facing the camera.
    Lesson()->ClassesModel->transform()->SetLocalPosition({0.02f, 0, -0.01f});
    // An angle other than the default makes the turn visible: 210 + 180 = 390, which is the 30
    // degrees expected of the next model below.
    camera->axialY = 210;
    app->Step();
    auto buttons = View()->GetComponentsInChildren<UILessonUIElementButton>(true);
    ASSERT_EQ(buttons.size(), 2u);
    // Goes through a real tap rather than SetLessonElement, so the button's own wiring is tested
    // too.
    app->Tap(globe::test::TestApp::ScreenCentre(buttons[1]->gameObject()));
    app->Step();

    EXPECT_EQ(Lesson()->PageID, 1);
    EXPECT_EQ(Lesson()->ClassesModel->Name(), "Two_1(Clone)");
    // The new model replaces the old one instead of standing beside it.
    EXPECT_EQ(app->Find("Two_0(Clone)"), nullptr);
    const Vector3 p = Lesson()->ClassesModel->transform()->LocalPosition();
    EXPECT_NEAR(p.x, 0.02f, 1e-5f);
    EXPECT_NEAR(p.z, -0.01f, 1e-5f);
    const float yaw = Lesson()->ClassesModel->transform()->EulerAngles().y;
    // The same turn may be reported as 30 or as -330. Adding 360 before fmod brings both to 30,
    // because fmod keeps the sign of its first argument.
    EXPECT_NEAR(std::fmod(yaw + 360, 360), 30, 0.01f);  // the camera's yaw + 180
    // The label is still found by its path, so it is switched off and not destroyed; that is what
    // lets a later page show it again.
    EXPECT_FALSE(app->Find(name)->ActiveSelf());  // "empty" hides the name and the pinyin
    EXPECT_FALSE(app->Find(pinyin)->ActiveSelf());
    EXPECT_EQ(TextOf(std::string(kPanel) + "/TextDescription"), "叶制造养料。");
    EXPECT_FALSE(Lesson()->ChildButtonsSelectPoint[0]->ActiveSelf());
    EXPECT_TRUE(Lesson()->ChildButtonsSelectPoint[1]->ActiveSelf());
    EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/Two_1");
    // The lesson name and the page number joined by an underscore. The page's model and its clip
    // go by this same name.
    EXPECT_EQ(*UILesson::GetLessonPageID(), "Two_1");

    Lesson()->SetLessonElement(0);  // the next page with a name shows the labels again
    app->Step();
    EXPECT_TRUE(app->Find(name)->ActiveSelf());
    EXPECT_TRUE(app->Find(pinyin)->ActiveSelf());
    EXPECT_EQ(TextOf(name), "根和茎");
}

TEST_F(ScienceTest, TheAudioButtonRestartsTheNarrationOnlyWithTheSoundSwitchOn) {
    Start();
    Open("One");
    app->Advance(2);
    AudioSource* player = Lesson()->m_AudioSource.Get();
    // Makes sure playback is well past the start; otherwise the small time read after the tap
    // would prove nothing.
    ASSERT_GT(player->Time(), 1.5f);
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonAudio"));
    app->Step();
    EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/One_0");
    // Not exactly zero, since playback may already have moved on in the frames around the tap.
    EXPECT_LT(player->Time(), 0.2f);  // from the start

    SoundEmitter::SetIsPlayAudioClipSound(false);
    // With the switch off, a tap has to leave silence even though the narration had just been
    // restarted.
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonAudio"));
    app->Step();
    EXPECT_EQ(Narrating(), "");
    // The switch is set by a static call and not on this lesson, so it is put back before the test
    // ends.
    SoundEmitter::SetIsPlayAudioClipSound(true);
}

TEST_F(ScienceTest, WithTheSoundSwitchOffNoPageNarrates) {
    Start();
    // Has to come before Open, because opening a lesson starts the first page's narration.
    SoundEmitter::SetIsPlayAudioClipSound(false);
    Open("Two");
    EXPECT_EQ(Narrating(), "");
    Lesson()->SetLessonElement(1);
    app->Step();
    EXPECT_EQ(Narrating(), "");
    // The clip still follows the page while the sound is off; only playing it depends on the
    // switch.
    EXPECT_EQ(Lesson()->m_AudioClip->Path(), "AudioClip_PrimarySchoolScience/Two_1");  // set, not played
    SoundEmitter::SetIsPlayAudioClipSound(true);
}

TEST_F(ScienceTest, EachPagesAndElementsCaptionShowsWhileItsNarrationPlays) {
    // A caption lies beside its clip, under the clip's name plus "_caption.txt". Two_0 and Two_1
    // are pages, and Two_0_1 is element 1 of page 0.
    Resource("AudioClip_PrimarySchoolScience/Two_0_caption.txt", "根和茎。根吸收水分。");
    Resource("AudioClip_PrimarySchoolScience/Two_1_caption.txt", "叶制造养料。");
    Resource("AudioClip_PrimarySchoolScience/Two_0_1_caption.txt", "茎。茎输送水分。");
    Start();
    Captions::SetOn(true);
    Open("Two");
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "根和茎。根吸收水分。");
    Lesson()->SetLessonElement(1);
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "叶制造养料。");

    // The element panel stops the page's narration and captions its own.
    UILessonSecondaryMenu::Create("Two_0_1");
    // The element belongs to page 0 while page 1 is up, so its caption cannot be mistaken for the
    // page's own.
    app->Step(3);
    EXPECT_EQ(UICaptionStrip::Shown(), "茎。茎输送水分。");
    ASSERT_TRUE(app->TapObject("UILessonSecondaryMenu(Clone)/Panel/ButtonClose"));
    app->Step(2);
    // Closing the panel does not restart the page's narration, so no caption comes back either.
    EXPECT_EQ(UICaptionStrip::Shown(), "");

    // Without sound the lesson does not narrate, so there is no caption; the text panel holds the words.
    SoundEmitter::SetIsPlayAudioClipSound(false);
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonAudio"));
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    SoundEmitter::SetIsPlayAudioClipSound(true);
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonAudio"));
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "叶制造养料。");
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonBack"));  // leaving in the middle of the page
    app->Step(2);
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
    // Removes the stored caption setting that SetOn(true) changed, so it does not outlast the
    // test.
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

TEST_F(ScienceTest, TheTextButtonSlidesThePanelOutAndBackAndSwapsItsIcons) {
    Start();
    Open("One");
    RectTransform* panel = app->Find(kPanel)->rectTransform();
    // The icon names what a tap would do: EntityClose shows while the panel is in view, EntityOpen
    // once it has slid out.
    const std::string open = std::string(kPanel) + "/ButtonText/EntityOpen";
    const std::string close = std::string(kPanel) + "/ButtonText/EntityClose";
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 326.4f);
    EXPECT_FALSE(app->Find(open)->ActiveSelf());
    EXPECT_TRUE(app->Find(close)->ActiveSelf());

    ASSERT_TRUE(app->TapObject(std::string(kPanel) + "/ButtonText"));
    // Long enough for the slide to finish, so the position read next is its end and not a point on
    // the way.
    app->Advance(0.6f);
    EXPECT_NEAR(panel->AnchoredPosition().x, -221, 0.01f);
    EXPECT_NEAR(panel->AnchoredPosition().y, 167.5f, 0.01f);
    EXPECT_TRUE(app->Find(open)->ActiveSelf());
    EXPECT_FALSE(app->Find(close)->ActiveSelf());
    EXPECT_FALSE(Lesson()->textVisible);

    ASSERT_TRUE(app->TapObject(std::string(kPanel) + "/ButtonText"));
    app->Advance(0.6f);
    EXPECT_NEAR(panel->AnchoredPosition().x, 326.4f, 0.01f);
    EXPECT_FALSE(app->Find(open)->ActiveSelf());
    EXPECT_TRUE(app->Find(close)->ActiveSelf());
    EXPECT_TRUE(Lesson()->textVisible);
}

TEST_F(ScienceTest, APageWithoutItsModelKeepsThePreviousPagesTextsAndAMissingClipKeepsThePreviousClip) {
    Start();
    Open("Gap");
    Lesson()->SetLessonElement(1);
    app->Step();
    // A missing model stops the step after the old model is removed but before texts and clip are
    // set, so those two still belong to page 0.
    EXPECT_EQ(Lesson()->ClassesModel.Get(), nullptr);
    EXPECT_EQ(app->Find("Gap_0(Clone)"), nullptr);  // the old model is gone all the same
    EXPECT_EQ(TextOf(std::string(kPanel) + "/TextName"), "名一");
    EXPECT_EQ(Lesson()->m_AudioClip->Path(), "AudioClip_PrimarySchoolScience/Gap_0");
    EXPECT_TRUE(app->LogContains("lesson page Gap_1 has no model template"));

    Start();
    Open("Three");
    Lesson()->SetLessonElement(2);  // a page without its clip
    app->Step();
    // A missing clip does not stop the step: the texts move on to page 2, while the clip stays
    // that of page 0, the page shown before.
    EXPECT_EQ(TextOf(std::string(kPanel) + "/TextName"), "名丙");
    EXPECT_EQ(Lesson()->m_AudioClip->Path(), "AudioClip_PrimarySchoolScience/Three_0");
}

// A page's narration damaged on disk: the lesson shows the page without it and says so once.
TEST_F(ScienceTest, ADamagedPageClipIsLeftOutAndTheLessonSaysSoOnce) {
    // The file exists but is not valid audio, which sets this case apart from a missing clip: here
    // the user is told.
    Resource("AudioClip_PrimarySchoolScience/Two_1.wav", "RIFF....WAVE damaged on disk");
    Start();
    Open("Two");
    // Page 0 is intact and raises no message, so the one seen later must come from page 1.
    EXPECT_TRUE(globe::test::ToastTexts().empty());
    Lesson()->SetLessonElement(1);
    app->Step();
    EXPECT_NE(app->Find("Two_1(Clone)"), nullptr);  // the page itself shows
    EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{"部分内容文件已损坏，无法使用"});
    Lesson()->SetLessonElement(0);
    app->Step();
    // A second visit to the damaged page must not add another message.
    Lesson()->SetLessonElement(1);
    app->Step();
    EXPECT_EQ(globe::test::ToastTexts().size(), 1u);
}

TEST_F(ScienceTest, APageOverlayLivesExactlyAsLongAsItsModel) {
    Start();
    Open("Two");
    EXPECT_EQ(app->Find("UILessonTexture(Clone)"), nullptr);
    Lesson()->SetLessonElement(1);
    app->Step(2);
    GameObject* overlay = app->Find("UILessonTexture(Clone)");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    Lesson()->SetLessonElement(0);
    app->Step(2);
    EXPECT_EQ(app->Find("UILessonTexture(Clone)"), nullptr);

    // The overlay has to be up again before the lesson closes, or its absence afterwards would
    // prove nothing. Closing is the second way a model goes, besides a page switch.
    Lesson()->SetLessonElement(1);
    app->Step(2);
    UILesson::TryClose();
    app->Step(2);
    EXPECT_EQ(app->Find("UILessonTexture(Clone)"), nullptr);
    EXPECT_TRUE(MenuShown());
}

}  // namespace
}  // namespace globe::app::test
