// The solar-term view: its texts and pictures in the UI language, the two states and the two modes of
// the information panel with their narration, and closing with the model, rig and backdrop.
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/detail/DetailCamera.h"
#include "app/detail/GUIDetailSolarTerm.h"
#include "tests/detail/DetailFixture.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace globe::app::test {
namespace {

// Instances made from a template carry the "(Clone)" suffix, so each lookup below has to include
// it. Child paths are built by appending "/" and the child's path to this name.
constexpr const char* View = "GUIDetailSolarTerm(Clone)";

// Encodes a 2 by 2 picture of one opaque colour in memory. The string is built from the iterator
// pair because PNG data holds zero bytes; building it from a plain char pointer would stop at the
// first of them.
std::string Png() {
    Texture t(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t.SetPixel(x, y, {200, 160, 40, 255});
    auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Holds two terms that differ on purpose. "xiazhi" has texts and pictures in both languages and
// three Chinese clips; "plain" has a Chinese row and pictures only, and no clip. Content is
// written here, in the constructor, so it is in place before a test calls Start; tests that need
// more write it before their own Start for the same reason.
class SolarTermViewTest : public DetailTest {
protected:
    SolarTermViewTest() {
        WriteResource("BlueprintSolarTerm/Model_xiazhi.json",
                      R"({"name": "Model_xiazhi", "components": [{"type": "Detail", "m_ViewModeType": "SolarTerm"}]})");
        WriteResource("BlueprintSolarTerm/Model_plain.json",
                      R"({"name": "Model_plain", "components": [{"type": "Detail", "m_ViewModeType": "SolarTerm"}]})");
        // The columns that the tests read back are the id, the title, the pinyin and, last, the
        // day. The pinyin column of "plain" holds the word "empty", which is data for the
        // blank-pinyin case and not a gap in the table.
        WriteAsset("Text_SolarTerm_CN.csv",
                   "# Terms\nxiazhi,夏至,Xiàzhì,Summer Solstice,白天最长。,吃夏至面。,2026年6月21日\n"
                   "plain,无拼音,empty,No pinyin,说明。,习俗。,某日\n");
        WriteAsset("Text_SolarTerm_EN.csv", "# Terms\nxiazhi,Summer Solstice,Empty,夏至,The longest day.,Noodles.,21 June 2026\n");
        // The pictures: jpg decoders read PNG bytes too, so one small picture serves every name.
        for (const char* file : {"Texture_SolarTerm/xiazhi_des.jpg", "Texture_SolarTerm/plain_des.jpg",
                                 "Texture_SolarTerm_CN/xiazhi_cus_cn.jpg", "Texture_SolarTerm_CN/xiazhi_date_cn.png",
                                 "Texture_SolarTerm_EN/xiazhi_cus_en.jpg", "Texture_SolarTerm_EN/xiazhi_date_en.png",
                                 "Texture_SolarTerm_CN/plain_cus_cn.jpg", "Texture_SolarTerm_CN/plain_date_cn.png"})
            content.Write(std::string("assets/") + file, Png());
        // The lengths are relied on below: waiting 1.2 s outlasts the 1 s name but not a 3 s
        // narration, and waiting 3.2 s outlasts the narration too. Changing them means changing
        // those waits.
        WriteClip("AudioClip_SolarTerm_CN/xiazhi_des_cn", 3);
        WriteClip("AudioClip_SolarTerm_CN/xiazhi_cus_cn", 3);
        WriteClip("AudioClip_SolarTerm_CN/xiazhi_name_cn", 1);
    }
    // Null when the view is not open, so tests call it only after Open has succeeded.
    GUIDetailSolarTerm* Term() const {
        GameObject* o = app->Find(View);
        return o ? o->GetComponent<GUIDetailSolarTerm>() : nullptr;
    }
    // Reads the player on the view's own object, which carries the narration of the two modes; the
    // spoken name has a different player and does not appear here. Gives the clip's path, or an
    // empty string when the player is silent. The view has to be open.
    std::string Playing() const {
        auto* player = app->Find(View)->GetComponent<AudioSource>();
        return player->IsPlaying() && player->Clip() ? player->Clip()->Path() : "";
    }
    // Seconds into the current clip. Comparing two readings tells a clip that ran on from one that
    // was started again.
    float PlayedFor() const { return app->Find(View)->GetComponent<AudioSource>()->Time(); }
    // The search includes hidden objects because one of the two states is normally switched off.
    // ActiveInHierarchy also counts the parents, so a tab inside a hidden UIStateB is not shown
    // even if its own flag is on. A path that matches nothing gives false as well, so a renamed
    // object satisfies an EXPECT_FALSE.
    bool Shown(const std::string& path) const {
        GameObject* o = GameObject::FindIncludingHidden(std::string(View) + "/" + path);
        return o && o->ActiveInHierarchy();
    }
    std::string Label(const std::string& path) const { return TextOf(std::string(View) + "/" + path); }
};

TEST_F(SolarTermViewTest, TheTermFillsItsTextsAndThePicturesOfTheUiLanguage) {
    struct Case {
        const char* locale;
        const char* id;
        const char* title;
        const char* pinyin;
        const char* day;
    };
    // The first two cases share a language and differ in the term; the first and the third share
    // the term and differ in the language. A failure therefore points at either the row or the
    // choice of table.
    for (const Case& c : {Case{"zh-CN", "xiazhi", "夏至", "Xiàzhì", "2026年6月21日"},
                          Case{"zh-CN", "plain", "无拼音", "", "某日"},                     // "empty" reads blank
                          Case{"en-US", "xiazhi", "Summer Solstice", "Empty", "21 June 2026"}}) {  // "Empty" as written
        SCOPED_TRACE(std::string(c.locale) + " " + c.id);
        // Starts the app again within the same test, so that each case opens its view under its
        // own locale.
        Start(c.locale);
        ASSERT_TRUE(Open("SolarTerm", c.id));
        app->Step(8);
        EXPECT_EQ(Label("UIStateA/TitleLeft"), c.title);
        // The title stands in both states, so the hidden panel must already be filled before it is
        // opened for the first time.
        EXPECT_EQ(Label("UIStateB/Title"), c.title);
        EXPECT_EQ(Label("UIStateB/Pinyin"), c.pinyin);
        EXPECT_EQ(Label("UIStateA/Day"), c.day);
        // Only the presence of a texture is checked, since the same small picture stands behind
        // each name. Two of the three objects lie in the hidden UIStateB, hence the search that
        // includes hidden ones.
        for (const char* picture : {"UIStateB/InfoGroup/RawImageInfo", "UIStateB/CustomGroup/TextureCustom", "UIStateA/RawImageDate"})
            EXPECT_TRUE(GameObject::FindIncludingHidden(std::string(View) + "/" + picture)->GetComponent<RawImage>()->texture)
                << picture;
        EXPECT_TRUE(Shown("UIStateA"));
        EXPECT_FALSE(Shown("UIStateB"));
    }
}

TEST_F(SolarTermViewTest, TheModesNarrateWithoutRestartingTheClipThatPlays) {
    Start();
    ASSERT_TRUE(Open("SolarTerm", "xiazhi"));
    app->Step(8);
    EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/xiazhi_des_cn");  // the description narrates at once
    GUIDetailSolarTerm* term = Term();
    // The call toggles between the two states: this one opens the panel, and the same call at the
    // end of the test closes it.
    term->SwitchStateVESKY();  // open: the description mode, already playing
    EXPECT_TRUE(Shown("UIStateB"));
    EXPECT_FALSE(Shown("UIStateA/GO_ButtonInfo"));
    // Lets the clip run a second, so that a restart would drop the time to near zero and fail the
    // comparison after the tap.
    app->Advance(1);
    const float before = PlayedFor();
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonInfo"));
    EXPECT_GE(PlayedFor(), before);  // not restarted
    // Changing to the other mode replaces the clip within the tap; no further frame is needed
    // before the player is read.
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonCustom"));
    EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/xiazhi_cus_cn");
    EXPECT_TRUE(Shown("UIStateB/CustomGroup"));
    EXPECT_FALSE(Shown("UIStateB/InfoGroup"));
    EXPECT_TRUE(Shown("UIStateB/ButtonCustom/Selected"));  // the tab shown is the one marked
    EXPECT_FALSE(Shown("UIStateB/ButtonInfo/Selected"));
    // Half a second into the customs clip. A position carried over from it, or the description's
    // old one of more than a second, would both exceed the 0.2 s allowed after switching back.
    app->Advance(0.5f);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonInfo"));
    EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/xiazhi_des_cn");
    EXPECT_TRUE(Shown("UIStateB/ButtonInfo/Selected"));
    EXPECT_FALSE(Shown("UIStateB/ButtonCustom/Selected"));
    EXPECT_LT(PlayedFor(), 0.2f);  // from its beginning
    term->SwitchStateVESKY();  // closed: silence, and the opening button is back
    // Read straight after the call, without a frame between: the narration stops at once and does
    // not wait for the panel to finish closing.
    EXPECT_EQ(Playing(), "");
    EXPECT_TRUE(Shown("UIStateA/GO_ButtonInfo"));
}

TEST_F(SolarTermViewTest, EachModesCaptionShowsWhileItsClipPlays) {
    // A caption lies beside its clip under the clip's name plus "_caption.txt". The name clip gets
    // none here, so the strip is expected to hold the narration's line alone.
    WriteResource("AudioClip_SolarTerm_CN/xiazhi_des_cn_caption.txt", "白天最长。");
    WriteResource("AudioClip_SolarTerm_CN/xiazhi_cus_cn_caption.txt", "吃夏至面。");
    Start();
    Captions::SetOn(true);
    ASSERT_TRUE(Open("SolarTerm", "xiazhi"));
    app->Step(8);
    EXPECT_EQ(UICaptionStrip::Shown(), "白天最长。");
    Term()->SwitchStateVESKY();
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonCustom"));
    // The strip is read after a further frame, unlike the player, whose clip is checked directly
    // after a tap in the test above.
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "吃夏至面。");
    // 3.2 s is just past the clip's 3 s. The panel stays open on the customs tab, so the empty
    // strip comes from the end of the clip and not from closing.
    app->Advance(3.2f);  // the customs clip ends
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    // The description had been replaced by the customs clip, which has since ended; the tab must
    // start both its sound and its caption again.
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonInfo"));
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "白天最长。");
    Term()->SwitchStateVESKY();  // the panel closes and its narration stops
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "");

    // Opens the panel again so that there is a caption on screen for the close button to take
    // away. The assertion below makes sure of it; otherwise the final check could pass with
    // nothing to remove.
    Term()->SwitchStateVESKY();
    app->Step();
    ASSERT_EQ(UICaptionStrip::Shown(), "白天最长。");
    ASSERT_TRUE(app->TapObject(std::string(View) + "/ButtonClose"));  // closing in the middle of the clip
    app->Step(2);
    // The strip object itself has to be gone, not merely blank.
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
    // Removes the stored caption setting so that it does not carry over into a later test.
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

// The name sounds once on the effects player as the description begins: its caption stands above the
// description's while it sounds, and only then; with the sound effects off the name neither sounds nor shows.
TEST_F(SolarTermViewTest, TheNamesCaptionShowsAboveTheDescriptionsWhileTheNameSounds) {
    WriteResource("AudioClip_SolarTerm_CN/xiazhi_des_cn_caption.txt", "白天最长。");
    WriteResource("AudioClip_SolarTerm_CN/xiazhi_name_cn_caption.txt", "夏至");
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "sound effects on" : "sound effects off");
        Start();
        // Set after Start and before Open, because the name sounds as the view opens.
        SoundEmitter::SetIsPlayAudioClipSound(effects);
        Captions::SetOn(true);
        ASSERT_TRUE(Open("SolarTerm", "xiazhi"));
        app->Step(8);
        // One strip carries both captions, separated by a line break with the name first. With the
        // effects off there is no first line and no blank one in its place.
        EXPECT_EQ(UICaptionStrip::Shown(), effects ? "夏至\n白天最长。" : "白天最长。");
        app->Advance(1.2f);  // the name's clip ends, the description goes on
        EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/xiazhi_des_cn");
        EXPECT_EQ(UICaptionStrip::Shown(), "白天最长。");
        // 1.2 s and 2.2 s make 3.4 s, past the description's 3 s, so by now both sounds have
        // ended.
        app->Advance(2.2f);
        EXPECT_EQ(UICaptionStrip::Shown(), "");
        // Both settings are put back at the end of the pass, so the second pass and later tests do
        // not start from the values chosen here.
        PlayerPrefs::DeleteKey(Captions::kSetting);
        SoundEmitter::SetIsPlayAudioClipSound(true);
    }
}

TEST_F(SolarTermViewTest, ReopeningDuringTheClosingAnimationKeepsThePanelOpen) {
    Start();
    ASSERT_TRUE(Open("SolarTerm", "xiazhi"));
    app->Step(8);
    GUIDetailSolarTerm* term = Term();
    term->SwitchState();
    // Twice the 0.25 s of the animation, so the position and scale read next are the final ones.
    app->Advance(0.5f);
    EXPECT_TRUE(Shown("UIStateB"));
    // The same panel is kept and hidden rather than rebuilt, so this pointer still serves after
    // the last close.
    RectTransform* panel = term->UIStateB.Get();
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(394, 0));  // open beside the model
    EXPECT_EQ(panel->LocalScale(), Vector3::one);
    term->SwitchState();  // closing ...
    // Two frames leave the closing under way, which is the moment the test is about.
    app->Step(2);
    term->SwitchState();  // ... and open again before 0.25 s
    // Runs past the point where the interrupted closing would have ended. If its last step still
    // took effect, it would hide UIStateB and bring back UIStateA, and the three checks below
    // would fail.
    app->Advance(0.5f);
    EXPECT_TRUE(term->PanelVisible());
    EXPECT_TRUE(Shown("UIStateB"));
    EXPECT_FALSE(Shown("UIStateA"));
    term->SwitchState();  // a real close ends in state A
    app->Advance(0.5f);
    EXPECT_TRUE(Shown("UIStateA"));
    EXPECT_FALSE(Shown("UIStateB"));
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(1900, 0));  // gone off to the right
    EXPECT_EQ(panel->LocalScale(), Vector3::zero);
}

TEST_F(SolarTermViewTest, AModeWithoutItsClipSilencesTheOthersNarration) {
    WriteResource("BlueprintSolarTerm/Model_lixia.json",
                  R"({"name": "Model_lixia", "components": [{"type": "Detail", "m_ViewModeType": "SolarTerm"}]})");
    // Writes the same table file as the constructor, now with the one row this test opens. It has
    // to come before Start.
    WriteAsset("Text_SolarTerm_CN.csv", "# Terms\nlixia,立夏,Lìxià,Start of Summer,夏天开始。,尝新。,5月5日\n");
    WriteClip("AudioClip_SolarTerm_CN/lixia_des_cn", 3);  // no customs clip
    Start();
    ASSERT_TRUE(Open("SolarTerm", "lixia"));
    app->Step(8);
    EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/lixia_des_cn");
    Term()->SwitchStateVESKY();
    // Puts the description half a second in, so that resuming it later, rather than restarting it,
    // would read above the 0.2 s limit.
    app->Advance(0.5f);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonCustom"));
    app->Step();
    // Silence is the rule here: the description must not go on under the customs tab just because
    // there is no clip to replace it.
    EXPECT_EQ(Playing(), "");
    ASSERT_TRUE(app->TapObject(std::string(View) + "/UIStateB/ButtonInfo"));
    EXPECT_EQ(Playing(), "AudioClip_SolarTerm_CN/lixia_des_cn");
    EXPECT_LT(PlayedFor(), 0.2f);  // from its beginning
}

TEST_F(SolarTermViewTest, CloseGoesWithTheModelTheRigAndTheBackdrop) {
    Start();
    GameObject* bg = AddArCamera();
    // Switched off before opening, so that a view that turned the backdrop on by itself would be
    // noticed.
    bg->SetActive(false);
    ASSERT_TRUE(Open("SolarTerm", "xiazhi"));
    app->Step(3);
    EXPECT_FALSE(bg->ActiveSelf());  // the view leaves the backdrop as the scene has it
    EXPECT_NE(DetailCamera::sole.Get(), nullptr);
    // Switched on by hand so that the last check means something: only the close can have turned
    // it off again.
    bg->SetActive(true);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/ButtonClose"));
    app->Step();
    // Exactly one close is counted, so a callback run twice fails as well.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(View), nullptr);
    EXPECT_EQ(app->Find("Model_xiazhi(Clone)"), nullptr);
    EXPECT_EQ(DetailCamera::sole.Get(), nullptr);
    EXPECT_FALSE(bg->ActiveSelf());
}

}  // namespace
}  // namespace globe::app::test
