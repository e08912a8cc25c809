/*
 * Builds one small screen from a JSON template in a half-size test app and checks how canvas
 * scaling, touches and button clicks behave on it. The fixture writes the template, starts the
 * app, instantiates the screen and has each button add its name to a shared list, so the tests
 * send touches in pixels and compare that list. Raw touch events are separated by a Step, so that
 * each is handled in its own frame. Rich text parsing is checked without the fixture, while the
 * best fit test reuses the Front label.
 */
#include "tests/support/TestApp.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/render/TextMetrics.h"

#include <cmath>

#include <gtest/gtest.h>

namespace globe::test {
namespace {

// Back and Front overlap, and Front is the later sibling, so it lies above Back. The instance is
// called "Screen(Clone)", which is why the looked-up paths begin that way. Corner has its anchors
// and pivot at 1, 1, so it hangs from the top-right corner at any screen size.
constexpr const char* kScreen = R"({
  "name": "Screen", "layer": "UI", "rect": {},
  "components": [ { "type": "Canvas", "ReferenceResolution": [1920, 1080] } ],
  "children": [
    { "name": "Back", "rect": { "anchoredPosition": [0, 0], "sizeDelta": [400, 200] },
      "components": [ { "type": "Text", "text": "back" }, { "type": "Button" } ] },
    { "name": "Front", "rect": { "anchoredPosition": [50, 0], "sizeDelta": [200, 200] },
      "components": [ { "type": "Text", "text": "front" }, { "type": "Button" } ] },
    { "name": "Corner", "rect": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                  "anchoredPosition": [0, 0], "sizeDelta": [100, 50] },
      "components": [ { "type": "Text", "text": "x", "raycastTarget": true }, { "type": "Button" } ] }
  ]
})";

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        content.Write("resources/Screen.json", kScreen);
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        app->Backend().screenSize = {960, 540};  // half the reference: everything at half size
        screen = Instantiate("Screen");
        // name points at a string literal, so the copy each handler captures stays valid after the
        // loop.
        for (const char* name : {"Back", "Front", "Corner"})
            GameObject::Find(std::string("Screen(Clone)/") + name)->GetComponent<Button>()->onClick.Add([this, name] {
                clicks.push_back(name);
            });
        app->Step();
    }
    // Declared before app, so it is destroyed after it and the folder outlasts the app that reads
    // from it.
    TempDir content{"globe-ui"};
    std::unique_ptr<TestApp> app;
    // Not owned here; once a test has destroyed the screen, only a Ref can tell that it is gone.
    GameObject* screen = nullptr;
    std::vector<std::string> clicks;
};

// 960 / 1920 and 540 / 1080 both give 0.5. Corner is therefore 50 x 25 pixels, and its centre lies
// 25 left of and 12.5 below the screen's corner, as y grows upwards.
TEST_F(UiTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(screen->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(TestApp::ScreenCentre(GameObject::Find("Screen(Clone)/Back")), Vector2(480, 270));
    // Anchored to the top-right corner, 100 x 50 reference units.
    EXPECT_EQ(TestApp::ScreenCentre(GameObject::Find("Screen(Clone)/Corner")), Vector2(960 - 25, 540 - 12.5f));
}

TEST_F(UiTest, ATapClicksTheTopmostButtonUnderTheFinger) {
    // In pixels Back spans x 380 to 580 and Front 455 to 555, so 540 lies in both and 405 only in
    // Back.
    app->Tap({480 + 60, 270});  // inside both; Front is drawn later, so on top
    app->Tap({480 - 75, 270});  // only Back
    app->Tap({10, 10});         // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(app->TapObject("Screen(Clone)/Corner"));
    EXPECT_FALSE(app->TapObject("Screen(Clone)/Back"));  // its centre is under Front
    EXPECT_EQ(clicks.back(), "Corner");
}

// A press that slides from Back to Corner clicks neither, and a tap on a Corner that is not
// interactable adds nothing, so the single "Back" at the end comes from the last tap.
TEST_F(UiTest, PressAndReleaseMustBeOnTheSameInteractableButton) {
    app->TouchBegin({480 - 75, 270});
    app->Step();
    app->TouchMove({940, 530});
    app->Step();
    app->TouchEnd({940, 530});  // released over Corner
    app->Step();
    GameObject::Find("Screen(Clone)/Corner")->GetComponent<Button>()->interactable = false;
    app->Tap({940, 530});
    GameObject::Find("Screen(Clone)/Front")->SetActive(false);
    app->Tap({480 + 60, 270});  // Front hidden: Back takes it
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
    // With Front hidden it is Back that covers the centre. The full-screen canvas alone does not
    // count as UI, hence false at 10, 10.
    EXPECT_TRUE(EventSystem::IsPointerOverUI({480, 270}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

// Back has two handlers here: the fixture's records the click, and this one destroys the button
// with its whole screen while the click is still being delivered.
TEST_F(UiTest, AClickHandlerMayDestroyItsOwnScreen) {
    Ref<GameObject> ref(screen);
    GameObject::Find("Screen(Clone)/Back")->GetComponent<Button>()->onClick.Add([this] {
        GameObject::DestroyImmediate(screen);
    });
    app->Tap({480 - 75, 270});
    EXPECT_FALSE(ref);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST(RichText, ColourTagsSplitRunsAndMalformedTagsStayText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        std::string plain;
    };
    // Tags that are understood vanish from the text, and a change of style starts a new run, so x
    // and y part at the closing b tag. An unknown colour name leaves both its opening and closing
    // tag in the text.
    const Case cases[] = {
        {"plain", {"plain"}, "plain"},
        {"a<color=#FF0000>red</color>b", {"a", "red", "b"}, "aredb"},
        {"<color=red><b>x</b>y</color>", {"x", "y"}, "xy"},
        {"<color=nope>x</color>", {"<color=nope>x</color>"}, "<color=nope>x</color>"},
        {"1 < 2 > 0", {"1 < 2 > 0"}, "1 < 2 > 0"},
        {"<size=40>大</size>", {"大"}, "大"},
    };
    for (const auto& c : cases) {
        auto runs = RichText::Parse(c.text, Color::white, 32);
        std::vector<std::string> texts;
        for (auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs) << c.text;
        // Strip has to agree with Parse: in each case it equals the runs joined together, as a,
        // red and b give aredb.
        EXPECT_EQ(RichText::Strip(c.text), c.plain) << c.text;
    }
    auto runs = RichText::Parse("a<color=#00FF00>g</color>", Color::white, 32);
    EXPECT_EQ(runs[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[0].color, Color::white);
}

}  // namespace
}  // namespace globe::test

namespace globe::test {
namespace {

// With best fit a label too long for its rect is drawn at the largest size that fits, never under its
// minimum; a label that fits keeps its size.
TEST_F(UiTest, BestFitShrinksALongTextUntilItFitsItsRect) {
    Text* label = GameObject::Find("Screen(Clone)/Front")->GetComponent<Text>();  // 200 x 200
    label->fontSize = 60;
    label->SetText("短");
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 60);  // best fit off
    label->bestFit = true;
    label->minFontSize = 20;
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 60);  // one character fits as it is

    label->SetText("地球仪是按一定比例缩小的地球模型，地轴是倾斜的。");  // 24 characters
    // Read with no Step after SetText, so the size must follow from the current text and not from
    // the last frame.
    const float size = label->DrawnFontSize();
    EXPECT_LT(size, 60);
    EXPECT_GE(size, 20);
    EXPECT_EQ(size, std::floor(size));
    // Fits at that size and not at the next one up.
    auto lines = [&](float s) {
        // Height of the label when laid out at size s: line numbers start at 0, so the highest
        // plus one is the line count, which is multiplied by the line height.
        int n = 0;
        for (const GlyphPlace& g : TextLayout::Place(label->text(), label->rectTransform()->GetRect(), s, 1,
                                                     label->alignment, true))
            n = std::max(n, g.line + 1);
        return static_cast<float>(n) * TextMetrics::Current().LineHeight(s);
    };
    // Sizes are whole numbers, so size + 1 is the next candidate. Together the two checks pin the
    // largest size that fits the height of 200, with half a unit of slack.
    EXPECT_LE(lines(size), 200.5f);
    EXPECT_GT(lines(size + 1), 200);
    EXPECT_FLOAT_EQ(label->Runs().front().size, size);  // drawn at it

    label->SetText(std::string(400, 'x'));  // can never fit: the minimum
    EXPECT_FLOAT_EQ(label->DrawnFontSize(), 20);
}

}  // namespace
}  // namespace globe::test
