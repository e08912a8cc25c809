/*
 * Checks the choice of language, the translation table and the scene components that follow a
 * switch. Each test starts its own app with a device locale, on a content folder that the fixture
 * fills with a table, pictures and a panel template. SetLanguage starts loading the table and a
 * later Step finishes it, so the tests step the app before they instantiate the panel or read its
 * labels. The components then look up texts and pictures by the names of their objects.
 */
#include "app/content/language/Language.h"
#include "app/content/language/LanguageComponents.h"
#include "app/content/language/LanguageTranslate.h"
#include "tests/support/TestApp.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

namespace globe::app {
namespace {

using test::TempDir;
using test::TestApp;
using test::TestAppOptions;

// One flat colour fills the picture, so a single pixel tells which file was loaded. The string is
// built from the byte range because PNG data contains zero bytes.
std::string Png(Color32 colour) {
    Texture t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, colour);
    auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// The number at the end of a label's name is its row in the table: Text_Text_5 shows row 5.
// Pictures take the object's name plus the language, as in Title_CN.png. Text_82 stands before
// Text_Text_5 in m_Text, and the test with a missing row depends on that order. The ZH and EN
// children start inactive, so one that is active later was switched on by its component.
constexpr const char* kPanel = R"({
  "name": "Panel", "rect": {},
  "components": [ { "type": "GUIAutoLanguage", "m_Image": ["Title"], "m_RawImage": ["Banner"],
                    "m_Text": ["Text_82", "Text_Text_5"], "m_SolidText": ["SolidText_10"],
                    "m_SolidTextPro": ["SolidTextPro_11"] } ],
  "children": [
    { "name": "Title", "rect": {}, "components": [ { "type": "Image" } ] },
    { "name": "Banner", "rect": {}, "components": [ { "type": "RawImage" } ] },
    { "name": "Text_82", "rect": {}, "components": [ { "type": "Text" } ] },
    { "name": "Text_Text_5", "rect": {}, "components": [ { "type": "Text" } ] },
    { "name": "SolidText_10", "components": [ { "type": "TextMesh" } ] },
    { "name": "SolidTextPro_11", "components": [ { "type": "TextMeshPro" } ] },
    { "name": "OnlyChinese", "components": [ { "type": "HideInLanguage" } ] },
    { "name": "Model", "components": [ { "type": "ModelLanguageChange", "GOs": ["Model/ZH", "Model/EN"] } ],
      "children": [ { "name": "ZH", "active": false }, { "name": "EN", "active": false } ] },
    { "name": "Icon", "components": [ { "type": "IconButtonLanguage", "GO_ZH_CN": "Icon/ZH" } ],
      "children": [ { "name": "ZH", "active": false } ] }
  ]
})";

class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() {
        // Column 0 is the id, 1 the Chinese text and 2 the English. The second row for 82 is there
        // to be ignored.
        content.Write("assets/Text_Language.csv",
                      "#id,中文,English\n5,五,five\n10,再按一次退出,Press again to leave\n"
                      "11,照片已保存,Photo saved\n82,需要相机,We need the camera\n82,duplicate,duplicate\n");
        content.Write("assets/Texture_Language/Title_CN.png", Png({255, 0, 0, 255}));
        content.Write("assets/Texture_Language/Title_EN.png", Png({0, 0, 255, 255}));
        content.Write("assets/Texture_Language/Banner_CN.png", Png({0, 255, 0, 255}));
        content.Write("assets/Texture_Language/Banner_EN.png", Png({255, 255, 0, 255}));
        content.Write("resources/Panel.json", kPanel);
    }
    // The app comes from a function and not from a fixture member because the locale differs from
    // test to test and has to be set at the start.
    std::unique_ptr<TestApp> Start(std::string locale) {
        return std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .locale = std::move(locale), .boot = false});
    }
    // The path must name an object with a Text component, since the result is used without a null
    // check. Hidden objects are found too.
    std::string TextOf(const char* path) {
        return GameObject::FindIncludingHidden(std::string("Panel(Clone)/") + path)->GetComponent<Text>()->text();
    }
    TempDir content{"globe-language"};
};

TEST_F(LanguageTest, DefaultFollowsTheDeviceAndIsStoredOnTheFirstSwitch) {
    struct Case {
        const char* locale;
        const char* stored;  // before start; "" for none
        LanguageType expected;
        const char* storedAfter;
    };
    // English and Japanese devices get EN, French and Chinese ones CN. A stored value wins over
    // the device, and the older spelling ZH_CN is read as CN and written back in the short form.
    const Case cases[] = {
        {"en-GB", "", LanguageType::EN, "EN"},       {"ja-JP", "", LanguageType::EN, "EN"},
        {"fr-FR", "", LanguageType::CN, "CN"},       {"zh-TW", "", LanguageType::CN, "CN"},
        {"en-US", "ZH_CN", LanguageType::CN, "CN"},  {"zh-CN", "EN", LanguageType::EN, "EN"},
        {"en-US", "klingon", LanguageType::EN, "EN"},  // a damaged setting falls back to the device
    };
    for (const auto& c : cases) {
        // Each round needs an app without a stored language: fr-FR expects CN although the round
        // before it stored EN.
        auto app = Start(c.locale);
        if (*c.stored) PlayerPrefs::SetString("LanguageInAPP", c.stored);
        EXPECT_EQ(Language::Get(), c.expected) << c.locale << " " << c.stored;
        Language::SetLanguage(Language::Get());
        app->Step();
        EXPECT_EQ(PlayerPrefs::GetString("LanguageInAPP"), c.storedAfter) << c.locale << " " << c.stored;
    }
}

TEST_F(LanguageTest, TranslationTableTakesTheLanguagesColumnAndTheFirstRowOfAnId) {
    auto app = Start("zh-CN");
    // The task is kept so that the test can look at the table both before and after the frame in
    // which the file arrives.
    Task<> load = LanguageTranslate::Set(LanguageType::EN);
    EXPECT_TRUE(LanguageTranslate::Data.empty());  // emptied at once, filled when the file is in
    app->Step();
    ASSERT_TRUE(load.Succeeded());
    EXPECT_EQ(LanguageTranslate::Data["82"], "We need the camera");
    EXPECT_EQ(LanguageTranslate::Data.count("#id"), 0u);

    // A short row is left out with a warning; the rows before and after it load.
    content.Write("assets/Text_Language.csv", "1,一,one\n2,二\n3,三,three\n");
    // English is column 2, counted from 0, and the row "2,二" ends at column 1. The load still
    // succeeds, and it reads the file anew, as the changed contents show.
    Task<> shortRow = LanguageTranslate::Set(LanguageType::EN);
    app->Step();
    EXPECT_TRUE(shortRow.Succeeded());
    EXPECT_EQ(LanguageTranslate::Data, (std::unordered_map<std::string, std::string>{{"1", "one"}, {"3", "three"}}));
    EXPECT_TRUE(app->LogContains("Text_Language.csv: row 2 has no column 2"));
}

TEST_F(LanguageTest, APanelFollowsTheLanguageByTheNamesOfItsObjects) {
    auto app = Start("zh-CN");
    // The table must be loaded before the panel starts, or its labels would find no rows to show.
    Language::SetLanguage(LanguageType::CN);
    app->Step();
    Instantiate("Panel");
    app->Step(4);  // Start, then one picture per frame
    EXPECT_EQ(TextOf("Text_82"), "需要相机");
    EXPECT_EQ(TextOf("Text_Text_5"), "五");
    auto* title = GameObject::Find("Panel(Clone)/Title")->GetComponent<Image>();
    ASSERT_TRUE(title->sprite);
    EXPECT_EQ(title->sprite->GetTexture()->GetPixel(0, 0).r, 255);
    EXPECT_EQ(title->sprite->GetRect().width, 4);
    EXPECT_FALSE(GameObject::FindIncludingHidden("Panel(Clone)/OnlyChinese") == nullptr);
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/OnlyChinese")->ActiveSelf());
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/Model/ZH")->ActiveSelf());
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/Icon/ZH")->ActiveSelf());

    Language::SetLanguage(LanguageType::EN);
    app->Step(4);
    EXPECT_EQ(TextOf("Text_82"), "We need the camera");
    EXPECT_EQ(GameObject::Find("Panel(Clone)/SolidText_10")->GetComponent<TextMesh>()->text(), "Press again to leave");
    EXPECT_EQ(GameObject::Find("Panel(Clone)/SolidTextPro_11")->GetComponent<TextMeshPro>()->text(), "Photo saved");
    // The component is the same as before the switch, but its sprite is fetched again here because
    // the new picture replaces it.
    EXPECT_EQ(title->sprite->GetTexture()->GetPixel(0, 0).b, 255);
    auto* banner = GameObject::Find("Panel(Clone)/Banner")->GetComponent<RawImage>();
    EXPECT_EQ(banner->texture->GetPixel(0, 0).g, 255);
    // Red decides here: the Chinese banner is green and the English one yellow, so both have full
    // green.
    EXPECT_EQ(banner->texture->GetPixel(0, 0).r, 255);
    // Switches do not hide what was shown before, and HideInLanguage waits for the next scene.
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/Model/ZH")->ActiveSelf());
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/Model/EN")->ActiveSelf());
    EXPECT_TRUE(GameObject::FindIncludingHidden("Panel(Clone)/OnlyChinese")->ActiveSelf());
    EXPECT_FALSE(GameObject::FindIncludingHidden("Panel(Clone)/Icon/ZH")->ActiveSelf());  // no EN label: none shown

    GameObject::Destroy(GameObject::Find("Panel(Clone)"));
    // The panel is gone after this frame, but the listener list belongs to Language and lives on,
    // so each component has to take itself off it.
    app->Step();
    EXPECT_TRUE(Language::LanguageListener.Empty());  // every component left the listener list
}

TEST_F(LanguageTest, AMissingIdStopsThePanelWhereItFails) {
    auto app = Start("en-US");
    // Replaces the fixture's table before SetLanguage reads it. Row 5 is still there, so an empty
    // Text_Text_5 below shows that the panel stopped at 82 and not that its text was missing.
    content.Write("assets/Text_Language.csv", "5,五,five\n10,十,ten\n11,十一,eleven\n");  // no 82
    Language::SetLanguage(LanguageType::EN);
    app->Step();
    Instantiate("Panel");
    app->Step(4);
    EXPECT_EQ(TextOf("Text_82"), "");  // failed here ...
    EXPECT_EQ(TextOf("Text_Text_5"), "");  // ... so later labels keep their text
    // The failure stays within the panel's own component: HideInLanguage on another object still
    // runs, and hides it because the language is English from the start.
    EXPECT_FALSE(GameObject::FindIncludingHidden("Panel(Clone)/OnlyChinese")->ActiveSelf());
}

}  // namespace
}  // namespace globe::app
