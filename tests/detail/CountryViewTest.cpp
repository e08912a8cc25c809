// The country sheet as the user meets it: both pages filled from the people and country tables, the tabs,
// the narration once it has its clips, a short fact row, and closing with the caller's action first.
#include "app/detail/GUIDetailCountry.h"
#include "tests/detail/DetailFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace globe::app::test {
namespace {

constexpr const char* View = "GUIDetailCountry(Clone)";

TEST(CountryFacts, DecodeIntoFieldsWithCommasAndWithoutSpaces) {
    struct Case {
        const char* field;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"中国@China@北京@约960万平方千米@中文@人民币@+86", {"中国", "China", "北京", "约960万平方千米", "中文", "人民币", "+86"}},
        {"Kenya@肯尼亚@Nairobi@580#comma#367\u00a0km²@Swahili#comma#\u00a0English@Shilling@+254@extra",
         {"Kenya", "肯尼亚", "Nairobi", "580,367\u00a0km²", "Swahili,\u00a0English", "Shilling", "+254", "extra"}},
        {"New Zealand@新\u3000西兰", {"NewZealand", "新西兰"}},  // spaces of both widths go, words join
        {"A@@C", {"A", "", "C"}},                                  // two @ in a row keep an empty field
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(GUIDetailCountry::DecodeCountry(c.field), c.parts) << c.field;
}

class CountryViewTest : public DetailTest {
protected:
    CountryViewTest() {
        WriteAsset("Text_Humanity_CN.csv", "# Peoples\nChina,中国,China,中国位于亚洲东部。\nShort,短国,Short,事实不全。\n");
        WriteAsset("Text_Country_CN.csv",
                   "# Facts\nChina,中国@China@北京@约960万平方千米@中文@人民币@+86\nShort,短国@Short@首府\n");
        WriteAsset("Text_Language.csv",
                   "# id, Chinese, English\nClose,关闭,Close\nOverview,概况,Overview\nFacts,国家信息,Facts\nCapital,首都,Capital\n"
                   "Area,面积,Area\nLanguage,语言,Language\nCurrency,货币,Currency\nCallingCode,电话区号,Calling code\n");
    }
    GUIDetailCountry* Sheet() const {
        GameObject* o = app->Find(View);
        return o ? o->GetComponent<GUIDetailCountry>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = GameObject::FindIncludingHidden(std::string(View) + "/" + path);
        return o && o->ActiveInHierarchy();
    }
    // The clips the view's player starts over `frames` frames, each once in order.
    std::vector<std::string> Heard(int frames) {
        std::vector<std::string> heard;
        for (int i = 0; i < frames; ++i) {
            app->Step();
            GameObject* o = app->Find(View);
            auto* player = o ? o->GetComponent<AudioSource>() : nullptr;
            if (!player) continue;
            for (const VoiceInfo& v : player->ActiveVoices())
                if (heard.empty() || heard.back() != v.clip) heard.push_back(v.clip);
        }
        return heard;
    }
};

TEST_F(CountryViewTest, AFlagOfHumanityOpensBothPagesFilledAndTheTabsSwitchThem) {
    Start();
    ASSERT_TRUE(Open("Humanity", "China(Clone)"));  // the icon id keeps its suffix; the rows do not
    app->Step(5);
    GUIDetailCountry* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->CurrentPage(), 0);
    EXPECT_EQ(TextOf(std::string(View) + "/Panel/P1TextHeader"), "中国");
    EXPECT_EQ(TextOf(std::string(View) + "/Panel/P1TextContent"), "中国位于亚洲东部。");
    EXPECT_TRUE(Shown("Panel/FlagFrame/P1RawImageCountryFlag"));
    EXPECT_FALSE(Shown("Panel/P2TextCapital"));
    EXPECT_FALSE(Shown("Panel/P2ImageBG/Text_Capital"));  // the fact captions go with page 1

    ASSERT_TRUE(app->TapObject(std::string(View) + "/Panel/TabCountry"));
    EXPECT_EQ(sheet->CurrentPage(), 1);
    const std::pair<const char*, const char*> facts[] = {{"P2TextName", "中国"},        {"P2TextEName", "China"},
                                                          {"P2TextCapital", "北京"},     {"P2TextArea", "约960万平方千米"},
                                                          {"P2TextLanguage", "中文"},    {"P2TextMoney", "人民币"},
                                                          {"P2TextTel", "+86"}};
    for (const auto& [label, text] : facts) {
        EXPECT_TRUE(Shown(std::string("Panel/") + label)) << label;
        EXPECT_EQ(TextOf(std::string(View) + "/Panel/" + label), text);
    }
    EXPECT_FALSE(Shown("Panel/P1TextHeader"));
    EXPECT_EQ(sheet->button1Image->sprite, sheet->button1Waiting);
    EXPECT_EQ(sheet->button2Image->sprite, sheet->button2Selected);

    // And back: page 0 and its tab pictures exactly as they were.
    ASSERT_TRUE(app->TapObject(std::string(View) + "/Panel/TabPeople"));
    EXPECT_TRUE(Shown("Panel/P1TextHeader"));
    EXPECT_TRUE(Shown("Panel/P1ImageBG1"));
    EXPECT_FALSE(Shown("Panel/P2ImageBG"));
    EXPECT_EQ(sheet->button1Image->sprite, sheet->button1Selected);
    EXPECT_EQ(sheet->button2Image->sprite, sheet->button2Waiting);
    ASSERT_NE(sheet->button1Selected, nullptr);
}

TEST_F(CountryViewTest, TheOpeningNarrationWaitsForTheFillAndPlaysThePresentClipsOnce) {
    WriteClip("AudioClip_Humanity_CN/China_cn", 0.5f);
    WriteClip("AudioClip_Humanity_CN/China_des_cn", 0.5f);  // no English name clip: skipped
    Start();
    ASSERT_TRUE(Open("Humanity", "China"));
    EXPECT_EQ(Heard(60), (std::vector<std::string>{"AudioClip_Humanity_CN/China_cn", "AudioClip_Humanity_CN/China_des_cn"}));
    Sheet()->SetPage(1);  // switching pages plays nothing again
    EXPECT_TRUE(Heard(20).empty());
}

TEST_F(CountryViewTest, AShortFactRowFillsWhatItHasAndStaysSilent) {
    WriteClip("AudioClip_Humanity_CN/Short_cn", 0.5f);
    Start();
    ASSERT_TRUE(Open("Humanity", "Short"));
    EXPECT_TRUE(Heard(30).empty());
    Sheet()->SetPage(1);
    EXPECT_EQ(TextOf(std::string(View) + "/Panel/P2TextCapital"), "首府");
    EXPECT_EQ(TextOf(std::string(View) + "/Panel/P2TextArea"), "");  // the template's text
}

TEST_F(CountryViewTest, CloseRunsTheCallersActionThenGoesWithTheBackgroundOff) {
    Start();
    GameObject* bg = AddArCamera();
    ASSERT_TRUE(Open("Humanity", "Nowhere"));  // no rows: the close button still works
    app->Step(3);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/Panel/ButtonClose"));
    app->Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(View), nullptr);
    EXPECT_FALSE(bg->ActiveSelf());
}

}  // namespace
}  // namespace globe::app::test
