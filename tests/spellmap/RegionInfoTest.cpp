// The region information of the map puzzle on the real content pack: the side panel names the region
// last shown, its button opens the dialog with the picture, the names and the description in the UI
// language, and the dialog narrates the names in both languages, then the description.
#include "app/content/sound/Captions.h"
#include "app/spellmap/UIDialogSpellMapGraphic.h"
#include "app/spellmap/UISMGraphic.h"
#include "tests/support/TestApp.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

using globe::test::TestApp;
using globe::test::TestAppOptions;

// Instantiating a template adds "(Clone)" to its name, so paths to the live dialog start with this
// and not with the template's own name.
constexpr const char* kDialog = "UIDialogSpellMapGraphic(Clone)";

// The side panel as the game dialog holds it: hidden until a region is shown.
constexpr const char* kGame = R"({
  "name": "Game", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas", "SortingOrder": 30 } ],
  "children": [
    { "name": "SidePanel", "active": false, "rect": { "anchoredPosition": [700, 60], "sizeDelta": [380, 300] },
      "components": [ { "type": "Image" },
                      { "type": "UISMGraphic", "mButton": "SidePanel/ButtonInfo", "TextName": "SidePanel/TextName" } ],
      "children": [
        { "name": "TextName", "rect": { "anchoredPosition": [0, 80], "sizeDelta": [340, 110] },
          "components": [ { "type": "Text", "raycastTarget": false } ] },
        { "name": "ButtonInfo", "rect": { "anchoredPosition": [0, -80], "sizeDelta": [280, 90] },
          "components": [ { "type": "Image" }, { "type": "Button" } ] } ] }
  ]
})";

// Each test calls Start first, which sets the app and the panel. The dialog is reached through its
// static instance or by path, because it is created on demand and may be destroyed during a test.
class RegionInfoTest : public ::testing::Test {
protected:
    void Start(const std::string& locale = "zh-CN") {
        // Ends the previous app before the next is built. With the assignment alone, the new app
        // would be constructed while the old one was still alive.
        app.reset();
        app = std::make_unique<TestApp>(TestAppOptions{.locale = locale, .frameTime = 0.05f, .boot = false});
        std::string error;
        // The panel comes from the text above, while the rows, pictures and clips come from the
        // content pack.
        auto game = Template::Parse(kGame, "Game", &error);
        ASSERT_NE(game, nullptr) << error;
        game->Instantiate();
        app->Step();
        // The component is found although the panel is still inactive. The pointer belongs to this
        // app and is no longer valid after another Start.
        panel = app->Find("Game(Clone)/SidePanel")->GetComponent<UISMGraphic>();
    }

    std::string TextOf(const std::string& path) const {
        GameObject* o = app->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        // A missing label gives a text naming its path, so a failed comparison shows what was not
        // found. A label that exists but is blank gives an empty string, which the tests treat as
        // a different result.
        return t ? t->text() : "<no label " + path + ">";
    }
    std::string PanelName() const { return TextOf("Game(Clone)/SidePanel/TextName"); }
    // For example, "Names/TextLocalName" becomes
    // "UIDialogSpellMapGraphic(Clone)/Panel/Names/TextLocalName".
    std::string DialogText(const std::string& label) const { return TextOf(std::string(kDialog) + "/Panel/" + label); }

    // Shows `id` in the side panel and waits for its row.
    void ShowInPanel(const std::string& id) {
        // The row is not expected at once; the three steps give it time to arrive, so callers can
        // read the name and the panel's data straight afterwards.
        panel->AddData(id);
        app->Step(3);
    }

    // Steps while the dialog narrates, for up to `seconds`, and gives each clip heard, in order.
    std::vector<std::string> Listen(float seconds) {
        std::vector<std::string> heard;
        // The increment equals the frame time set in Start, so one second is about 20 samples.
        // Change both together, or the time listened no longer matches the time played.
        for (float t = 0; t < seconds; t += 0.05f) {
            // Looked up again in each frame, so a dialog that closes while listening simply adds
            // nothing more.
            GameObject* dialog = app->Find(kDialog);
            auto* player = dialog ? dialog->GetComponent<AudioSource>() : nullptr;
            if (player && player->IsPlaying() && player->Clip()) {
                const std::string clip = player->Clip()->Path();
                // A clip is noted when it differs from the last one noted. One that lasts many
                // frames counts once, and one that comes back after another clip counts again.
                if (heard.empty() || heard.back() != clip) heard.push_back(clip);
            }
            app->Step();
        }
        return heard;
    }

    static float Length(const std::vector<std::shared_ptr<AudioClip>>& clips) {
        float total = 0;
        // A clip that failed to load counts as zero length. Callers add a second to the total to
        // cover gaps between clips and to notice anything played after the last one.
        for (const auto& c : clips) total += c ? c->Length() : 0;
        return total;
    }

    std::unique_ptr<TestApp> app;
    UISMGraphic* panel = nullptr;
};

TEST_F(RegionInfoTest, ThePanelButtonOpensTheRegionsRowAsItIsNarratingBothNamesInTheUiLanguageOrder) {
    struct Case {
        const char* locale;
        float fontSize;
        std::vector<std::string> clips;
    };
    // The name in the UI language is spoken first, the other name second, and the description in
    // the UI language last. The labels do not swap: both locales expect the Chinese name in the
    // first one.
    for (const Case& c :
         {Case{"zh-CN", 50,
               {"AudioClip_SpellMap_CN/asia_cn", "AudioClip_SpellMap_EN/asia_en", "AudioClip_SpellMap_CN/asia_des_cn"}},
          Case{"en-US", 45,
               {"AudioClip_SpellMap_EN/asia_en", "AudioClip_SpellMap_CN/asia_cn", "AudioClip_SpellMap_EN/asia_des_en"}}}) {
        SCOPED_TRACE(c.locale);
        Start(c.locale);
        ShowInPanel("asia");
        EXPECT_TRUE(panel->gameObject()->ActiveSelf());
        EXPECT_EQ(PanelName(), "亚洲");  // the texts are the row's, whatever the UI language

        ASSERT_TRUE(app->TapObject("Game(Clone)/SidePanel/ButtonInfo"));
        auto* dialog = UIDialogSpellMapGraphic::instance.Get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(DialogText("Names/TextLocalName"), "亚洲");
        EXPECT_EQ(DialogText("Names/TextNonlocalName"), "Asia");
        const std::string description = DialogText("TextScroll/Content/TextContent");
        EXPECT_TRUE(description.starts_with("亚洲是世界上面积最大")) << description;
        EXPECT_NE(description.find("\nAsia is the largest"), std::string::npos) << description;
        EXPECT_EQ(dialog->TextContent->fontSize, c.fontSize);
        ASSERT_TRUE(dialog->TextureArea->texture);
        EXPECT_GT(dialog->TextureArea->texture->Width(), 10);

        // The count stops the test early if a clip is missing from the list, before its length
        // decides how long to listen.
        ASSERT_EQ(dialog->MyAudioClips.size(), 3u);
        EXPECT_EQ(Listen(Length(dialog->MyAudioClips) + 1), c.clips);  // each once, in this order
    }
}

TEST_F(RegionInfoTest, EachNarrationClipShowsThePacksCaptionWhileItPlays) {
    Start();
    Captions::SetOn(true);
    auto* dialog = UIDialogSpellMapGraphic::Instance();
    ASSERT_NE(dialog, nullptr);
    // A row holds the id, the Chinese name, the English name and the description, in that order.
    // The narration is found by the id, so the short description given here does not change what
    // is spoken.
    dialog->AddFiles({"asia", "亚洲", "Asia", "亚洲。"});
    std::vector<std::string> shown;
    for (float t = 0; t < Length(dialog->MyAudioClips) + 1; t += 0.05f) {
        app->Step();
        const std::string now = UICaptionStrip::Shown();
        // Blank moments between clips are skipped and a caption that stays up is noted once, which
        // leaves the plain order of captions.
        if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    // In Chinese the English name is captioned as the Chinese name heard in English.
    const std::vector<std::string> want = {"亚洲", "亚洲（英文读法）", Captions::CaptionOf("AudioClip_SpellMap_CN/asia_des_cn")};
    EXPECT_EQ(shown, want);
    // Sizes are in bytes: the description passed in above takes 9 in UTF-8, so more than 20 means
    // that the caption came from the pack and not from the row.
    EXPECT_GT(want.back().size(), 20u);  // the description as the pack narrates it
    EXPECT_EQ(UICaptionStrip::Shown(), "");  // gone with the last clip
    // The setting is stored in the preferences, so it is removed here to keep captions from
    // staying on for later tests.
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

TEST_F(RegionInfoTest, TheDescriptionIsTheRowsWholeTextInBothLanguagesWithBackslashNAsLineBreaks) {
    struct Case {
        const char* description;  // as a row may hold it, with backslash-n pairs left in
        const char* shown;
    };
    // In the raw strings a backslash and an n are two characters; in the ordinary strings they are
    // one line break. The second row shows that leading, doubled and trailing breaks are kept, and
    // the third that real line breaks pass through unchanged.
    const Case cases[] = {
        {R"(欧洲国家众多。\n阿尔卑斯山横贯欧洲。\nEurope has many countries.)",
         "欧洲国家众多。\n阿尔卑斯山横贯欧洲。\nEurope has many countries."},
        {R"(\n中文一行。\n\nOne English line.\n)", "\n中文一行。\n\nOne English line.\n"},
        {"只有中文。\n第二行。", "只有中文。\n第二行。"},
    };
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        Start(locale);
        auto* dialog = UIDialogSpellMapGraphic::Instance();
        ASSERT_NE(dialog, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.description);
            // The same dialog is filled again for each row, and its text is checked without a
            // step, so AddFiles has to set it at once.
            dialog->AddFiles({"europe", "欧洲", "Europe", c.description});
            EXPECT_EQ(dialog->TextContent->text(), c.shown);
        }
    }
}

TEST_F(RegionInfoTest, FillingTheOpenDialogAgainRestartsTheNarrationInsteadOfMixingTwo) {
    Start();
    auto* dialog = UIDialogSpellMapGraphic::Instance();
    ASSERT_NE(dialog, nullptr);
    dialog->AddFiles({"asia", "亚洲", "Asia", "亚洲。"});
    ASSERT_TRUE(dialog->MyAudioClips[0]);
    ASSERT_GT(dialog->MyAudioClips[0]->Length(), 0.5f);  // still saying the first name when refilled
    // Stops in the middle of the first name, which the length check above guarantees, so the
    // refill interrupts a clip that is still playing.
    app->Advance(0.5f);
    ShowInPanel("europe");
    panel->ShowGraphic();
    EXPECT_EQ(UIDialogSpellMapGraphic::Instance(), dialog);  // the same dialog, refilled
    EXPECT_EQ(DialogText("Names/TextLocalName"), "欧洲");
    // No Asia clip may appear, not even first, and the Europe clips must start from the beginning.
    EXPECT_EQ(Listen(Length(dialog->MyAudioClips) + 1),
              (std::vector<std::string>{"AudioClip_SpellMap_CN/europe_cn", "AudioClip_SpellMap_EN/europe_en",
                                        "AudioClip_SpellMap_CN/europe_des_cn"}));
}

TEST_F(RegionInfoTest, CloseDestroysTheDialogAndTheNextOpeningMakesANewOne) {
    Start();
    auto tmpl = Resources::Load<Template>(UIDialogSpellMapGraphic::TemplateName);
    ASSERT_NE(tmpl, nullptr);
    // Comparing with an empty list, instead of only asking whether it is empty, makes a failure
    // print the problems themselves.
    EXPECT_EQ(tmpl->Problems(), std::vector<std::string>{});

    ShowInPanel("asia");
    ASSERT_TRUE(app->TapObject("Game(Clone)/SidePanel/ButtonInfo"));
    auto* first = UIDialogSpellMapGraphic::instance.Get();
    ASSERT_NE(first, nullptr);
    app->Step(2);
    ASSERT_TRUE(app->TapObject(std::string(kDialog) + "/Panel/ButtonClose"));
    EXPECT_EQ(app->Find(kDialog), nullptr);
    // The static reference must be empty again, since a later opening relies on it to know that a
    // new dialog is needed.
    EXPECT_FALSE(UIDialogSpellMapGraphic::instance);

    // The panel still holds the row for Asia after the dialog has closed, so the button works
    // again without choosing a region.
    ASSERT_TRUE(app->TapObject("Game(Clone)/SidePanel/ButtonInfo"));
    EXPECT_NE(UIDialogSpellMapGraphic::instance.Get(), nullptr);
    EXPECT_EQ(DialogText("Names/TextLocalName"), "亚洲");
}

TEST_F(RegionInfoTest, ARegionWithoutARowLeavesThePanelAsItWasAndOpensNothing) {
    Start();
    ShowInPanel("atlantis");  // shown, but nothing to name yet
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(PanelName(), "");
    EXPECT_TRUE(panel->data.empty());
    // The button itself still takes the tap; with no row in the panel's data there is nothing to
    // open.
    ASSERT_TRUE(app->TapObject("Game(Clone)/SidePanel/ButtonInfo"));
    EXPECT_EQ(app->Find(kDialog), nullptr);

    ShowInPanel("hongkong");
    EXPECT_EQ(PanelName(), "香港特别行政区");
    // An unknown id after a known one must change neither the label nor the data, so the two keep
    // describing the same region. The first entry of the data is the row's id.
    ShowInPanel("atlantis");
    EXPECT_EQ(PanelName(), "香港特别行政区");
    ASSERT_FALSE(panel->data.empty());
    EXPECT_EQ(panel->data[0], "hongkong");
}

}  // namespace
}  // namespace globe::app::test
