/*
 * Drives toggles, a dropdown, an input field and a scroll view with simulated taps, typing, keys,
 * drags and wheel steps, and checks their state, what they show and what they report. One JSON
 * screen holds them in separate areas, so a tap reaches the intended widget. The fixture builds a
 * new app and screen for each test, so no test sees what another changed. The toggle, dropdown and
 * input tests collect event values in a local list, which also reveals events that should not have
 * been sent.
 */
#include "tests/support/TestApp.h"

#include "engine/scene/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace globe::test {
namespace {

// Paths such as Music/Check start at the screen's root, not at the object that holds the
// component. The texts on the dropdown and the input field have raycastTarget off, so taps go to
// the Image beneath them. Content is written 1000 high, but its fitter replaces that with the
// height the layout asks for.
constexpr const char* kScreen = R"({
  "name": "Screen", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Music", "rect": { "anchoredPosition": [-600, 300], "sizeDelta": [200, 100] },
      "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": true, "graphic": "Music/Check", "group": "Group" } ],
      "children": [ { "name": "Check", "rect": {} } ] },
    { "name": "Sound", "rect": { "anchoredPosition": [-300, 300], "sizeDelta": [200, 100] },
      "components": [ { "type": "Image" }, { "type": "Toggle", "graphic": "Sound/Check", "group": "Group" } ],
      "children": [ { "name": "Check", "rect": {} } ] },
    { "name": "Group", "components": [ { "type": "ToggleGroup" } ] },
    { "name": "Language", "rect": { "anchoredPosition": [300, 300], "sizeDelta": [400, 100] },
      "components": [ { "type": "Image" },
                      { "type": "Dropdown", "options": ["中文", "English"], "captionText": "Language/Label", "itemHeight": 100 } ],
      "children": [ { "name": "Label", "rect": {}, "components": [ { "type": "Text", "raycastTarget": false } ] } ] },
    { "name": "City", "rect": { "anchoredPosition": [300, 0], "sizeDelta": [400, 100] },
      "components": [ { "type": "Image" }, { "type": "InputField", "textComponent": "City/Text", "placeholder": "City/Hint", "characterLimit": 4 } ],
      "children": [ { "name": "Text", "rect": {}, "components": [ { "type": "Text", "raycastTarget": false } ] },
                    { "name": "Hint", "rect": {} } ] },
    { "name": "List", "rect": { "anchoredPosition": [-400, -200], "sizeDelta": [400, 300] },
      "components": [ { "type": "Image" }, { "type": "ScrollRect", "content": "List/Content" } ],
      "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000] },
                      "components": [ { "type": "VerticalLayoutGroup", "padding": [10, 10, 20, 20], "spacing": 5 },
                                      { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ],
                      "children": [ { "name": "A", "rect": { "sizeDelta": [380, 300] } },
                                    { "name": "B", "rect": { "sizeDelta": [380, 300] } },
                                    { "name": "C", "rect": { "sizeDelta": [380, 300] } } ] } ] }
  ]
})";

class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() {
        content.Write("resources/Screen.json", kScreen);
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        Instantiate("Screen");
        // Frames have to run first so that the layout has placed and sized the list's content by
        // the time a test reads it.
        app->Step(2);
    }
    // The path is relative to the screen's root and must name an existing object, since the result
    // of Find is dereferenced directly.
    template <class T>
    T* Get(const char* path) {
        return GameObject::Find(std::string("Screen(Clone)/") + path)->GetComponent<T>();
    }
    // Outlives app, because members are destroyed in reverse order of declaration.
    TempDir content{"globe-widgets"};
    std::unique_ptr<TestApp> app;
};

// Music starts on through the template. Turning Sound on must switch Music off and hide its mark
// without any call on Music itself.
TEST_F(WidgetsTest, TogglesOfAGroupAreExclusiveAndShowTheirMark) {
    auto* music = Get<Toggle>("Music");
    auto* sound = Get<Toggle>("Sound");
    std::vector<bool> changes;
    sound->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(music->graphic->ActiveSelf());
    EXPECT_FALSE(sound->graphic->ActiveSelf());
    EXPECT_TRUE(app->TapObject("Screen(Clone)/Sound"));
    EXPECT_TRUE(sound->IsOn());
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(music->graphic->ActiveSelf());
    // Tapping the toggle that is already on leaves it on, and no event is sent for it.
    EXPECT_TRUE(app->TapObject("Screen(Clone)/Sound"));  // the group keeps one on
    EXPECT_TRUE(sound->IsOn());
    // A silent change: the list still holds just the true from the first tap.
    sound->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WidgetsTest, DropdownOpensItsListAndATapChoosesAnOption) {
    auto* dropdown = Get<Dropdown>("Language");
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(Get<Text>("Language/Label")->text(), "中文");
    EXPECT_TRUE(app->TapObject("Screen(Clone)/Language"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list hangs under the screen's root and not under Language. Its items are named by
    // index and option, so the second option is Item 1.
    EXPECT_TRUE(app->TapObject("Screen(Clone)/Dropdown List/Item 1: English"));
    app->Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(Get<Text>("Language/Label")->text(), "English");
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    // Updates the caption but reports nothing, so chosen keeps its single 1 up to the end of the
    // test.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(Get<Text>("Language/Label")->text(), "中文");
    // While the dropdown is not interactable, a tap must leave the list closed.
    dropdown->interactable = false;
    app->TapObject("Screen(Clone)/Language");
    EXPECT_FALSE(dropdown->IsExpanded());
    dropdown->interactable = true;
    app->TapObject("Screen(Clone)/Language");
    app->Tap({1800, 60});  // elsewhere: closes without choosing
    app->Step();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextUpToItsLimit) {
    auto* field = Get<InputField>("City");
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    // Dropped, not kept for later: once focused, the field reads 北京ab with no x in front.
    Input::TypeText("x");  // not focused: ignored
    app->Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(app->TapObject("Screen(Clone)/City"));
    // The limit counts characters and not bytes: 北京ab is 4 characters but 8 bytes in UTF-8, and it
    // is accepted whole.
    Input::TypeText("北京ab");
    app->Step();
    EXPECT_EQ(field->text(), "北京ab");
    // The hint is hidden as soon as there is text, so it is looked up with the variant that also
    // finds hidden objects.
    EXPECT_FALSE(GameObject::FindIncludingHidden("Screen(Clone)/City/Hint")->ActiveSelf());
    Input::TypeText("c");  // over the limit of 4 characters
    app->Step();
    EXPECT_EQ(field->text(), "北京ab");
    // Takes off one character, the b, and the Text component already shows the result without a
    // further Step.
    app->PressKey(KeyCode::Backspace);
    EXPECT_EQ(Get<Text>("City/Text")->text(), "北京a");
    // Return ends the editing: the focus goes, and onEndEdit reports the final text once.
    app->PressKey(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"北京a"}));
}

TEST_F(WidgetsTest, ScrollViewDragsGlidesAndStaysInBounds) {
    auto* scroll = Get<ScrollRect>("List");
    auto* content = scroll->content.Get();
    // The layout fitted the content: 3 x 300 + 2 x 5 + 20 + 20.
    EXPECT_FLOAT_EQ(content->Size().y, 950);
    // Measured from the content's top-left corner to B's centre. Across: 10 of padding plus half
    // of 380 is 200. Down: 20 of padding, 305 for A and the spacing, and half of B's 300 make 475,
    // negative as y grows upwards.
    EXPECT_EQ(GameObject::Find("Screen(Clone)/List/Content/B")->rectTransform()->AnchoredPosition(), Vector2(200, -20 - 305 - 150));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top

    Vector2 start = TestApp::ScreenCentre(scroll->gameObject());
    app->TouchBegin(start);
    app->Step();
    // Five moves of 20 pixels, one per frame, give the view a speed to glide on with. Dragging up
    // reveals what lies further down, so the position falls from 1 towards 0. The release is at
    // the last move's point and adds no distance.
    for (int i = 1; i <= 5; ++i) {
        app->TouchMove({start.x, start.y + 20.0f * i});
        app->Step();
    }
    app->TouchEnd({start.x, start.y + 100});
    app->Step();
    // Kept to tell the glide from the drag: any further drop happens with no finger down.
    float released = scroll->VerticalNormalizedPosition();
    EXPECT_LT(released, 1);
    app->Step(10);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), released);  // glides on after release
    // Long enough for the glide to die out; the velocity must then be exactly zero.
    app->Step(300);
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), 0);

    scroll->SetVerticalNormalizedPosition(-3);  // clamped to the end
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(WidgetsTest, TheMouseWheelScrollsTheViewUnderThePointerOnly) {
    auto* scroll = Get<ScrollRect>("List");
    // The distance the list can scroll: 650 pixels, its content less its own height. As a float it
    // also keeps 120 / room from being an integer division, which would give 0. Two steps down
    // lead to 1 - 120 / 650, about 0.815.
    const float room = 950 - 300;
    Input::SetPointerPosition(TestApp::ScreenCentre(scroll->gameObject()));
    Input::Scroll({0, -2});  // two steps down: 120 pixels further down the list
    app->Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 120 / room, 1e-4f);
    // At 60 pixels a step this asks for 300, but only 120 lie above.
    Input::Scroll({0, 5});  // up past the top: held there
    app->Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    // Music lies outside the list. The wheel turns down here because a turn up would leave the
    // view at the top in either case and prove nothing.
    Input::SetPointerPosition(TestApp::ScreenCentre(GameObject::Find("Screen(Clone)/Music")));
    Input::Scroll({0, -2});
    app->Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace globe::test
