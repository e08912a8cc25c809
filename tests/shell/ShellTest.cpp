// The app shell driven as a user would: first run and consent, the entry screen, back presses, the
// AR entries with the camera permission and the globe-model chooser, loading, settings and photos.
#include "app/content/Runtime.h"
#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/shell/DataTargetSize.h"
#include "app/shell/GUISetArTarget.h"
#include "app/shell/GUISetting.h"
#include "app/shell/GUITakePhoto.h"
#include "app/shell/GuiPermissionRequest.h"
#include "app/shell/HyperlinkText.h"
#include "app/shell/LoadingWidth.h"
#include "app/shell/Screenshot.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TestApp.h"
#include "tests/support/ToastTexts.h"

#include "engine/backend/plugins/SavePhotoBridge.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/resource.h>

namespace globe::app {
namespace {

using test::TempDir;
using test::TestApp;
using test::TestAppOptions;

using test::ToastTexts;

// Each test starts its own TestApp through Start, mostly agrees to the consent page so that the
// entry screen is up, then taps objects by their path in the scene, presses keys or lets time
// pass, and checks what the app shows, stores or asks of its backend. Scene and ScreenRect take no
// app: the active scene is read from whichever engine is current. Scene changes, destroyed objects
// and animations need frames to take effect, so the checks on them follow a Step, an Advance or a
// StepUntil. The photo tests add a temporary gallery folder, named in the environment before the
// app starts.
const std::string& Scene() { return Engine::Current()->Scenes().ActiveScene(); }

// Holds no app of its own: a test keeps the one it starts, so it can choose the locale, start one
// app per locale in a loop, or change the environment beforehand.
class ShellTest : public ::testing::Test {
protected:
    // A frame lasts 0.05 s, which gives the step counts below their length: four steps are 0.2 s,
    // thirty are 1.5 s.
    std::unique_ptr<TestApp> Start(const std::string& locale = "zh-CN") {
        return std::make_unique<TestApp>(TestAppOptions{.locale = locale, .frameTime = 0.05f});
    }
    // Agrees on the consent page and waits for the entry screen.
    static void AgreeAndEnter(TestApp& app) {
        // One frame first, so that the consent panel is there when its button is looked up.
        app.Step();
        // A failing ASSERT returns only from this helper, which must be void for that reason. The
        // failure is recorded, but the calling test runs on.
        ASSERT_TRUE(app.TapObject("GUIServerPrivacy(Clone)/PageAgree/ButtonAgree"));
        ASSERT_TRUE(app.StepUntil([] { return Scene() == "SceneEnter"; }, 30));
        // The scene's name is already the new one here; two more frames pass before the caller
        // uses the entry screen's objects.
        app.Step(2);
    }
};

TEST_F(ShellTest, FirstRunAsksForConsentAndStoresTheDeviceLanguage) {
    struct Case {
        const char* locale;
        const char* stored;
        const char* globeLabel;
    };
    // The second case pins the fallback: a French device is stored as CN and gets the Chinese
    // label.
    for (const Case& c : {Case{"en-GB", "EN", "Globe AR"}, Case{"fr-FR", "CN", "地球仪 AR"}}) {
        auto app = Start(c.locale);
        app->Step();
        EXPECT_EQ(Scene(), "SceneFirst") << c.locale;
        EXPECT_NE(app->Find("GUIServerPrivacy(Clone)/PageAgree"), nullptr);
        // Looked up before the tap on the agree button, so the language must not be stored merely
        // because the panel was shown.
        EXPECT_FALSE(PlayerPrefs::HasKey("LanguageInAPP"));
        AgreeAndEnter(*app);
        EXPECT_EQ(PlayerPrefs::GetString("LanguageInAPP"), c.stored) << c.locale;
        EXPECT_EQ(app->Find("CanvasEnter/ChildAR/ButtonPlayChild/Text_PlayChild")->GetComponent<Text>()->text(), c.globeLabel);
        EXPECT_EQ(app->Find("GUIServerPrivacy(Clone)"), nullptr);

        app->Restart();  // the second start goes straight to the entry screen
        EXPECT_TRUE(app->StepUntil([] { return Scene() == "SceneEnter"; }, 10));
        EXPECT_EQ(app->Find("GUIServerPrivacy(Clone)"), nullptr);
    }
}

TEST_F(ShellTest, OnAFirstRunThePanelsTitlesAndButtonsAreInTheDevicesLanguageAsItsTextIs) {
    struct Case {
        const char* locale;
        const char* title;
        const char* agree;
        const char* back;
        const char* bodyWord;
    };
    for (const Case& c : {Case{"en-GB", "Terms of Service and Privacy Policy", "Agree", "Back", "Welcome"},
                          Case{"zh-CN", "用户协议与隐私政策", "同意", "返回", "欢迎"}}) {
        SCOPED_TRACE(c.locale);
        auto app = Start(c.locale);
        app->Step();
        // A missing object gives a text with its path instead of a null dereference, so the
        // comparison fails and its message says which object was not found.
        const auto text = [&](const std::string& path) {
            GameObject* o = app->Find("GUIServerPrivacy(Clone)/" + path);
            return o ? o->GetComponent<Text>()->text() : "<no " + path + ">";
        };
        EXPECT_EQ(text("PageAgree/Text_ConsentTitle"), c.title);
        EXPECT_EQ(text("PageAgree/ButtonAgree/Text_Agree"), c.agree);
        EXPECT_EQ(text("PagePrivacy/ButtonBack/Text_Back"), c.back);
        // One word is enough to tell which language the long body is in, and the rest can be
        // reworded without breaking the test.
        EXPECT_NE(text("PageAgree/Panel/Consent").find(c.bodyWord), std::string::npos);
    }
}

TEST_F(ShellTest, DecliningQuitsAndTheNextStartAsksAgain) {
    auto app = Start();
    app->Step();
    ASSERT_TRUE(app->TapObject("GUIServerPrivacy(Clone)/PageAgree/ButtonDisagree"));
    // Quitting is only a request noted by the engine, so the test can go on and restart the app.
    EXPECT_TRUE(app->GetEngine().QuitRequested());
    app->Restart();
    app->Step();
    EXPECT_NE(app->Find("GUIServerPrivacy(Clone)/PageAgree"), nullptr);
}

TEST_F(ShellTest, TheConsentLinksOpenInTheBrowserAndThePolicyShowsTheClientCompany) {
    auto app = Start();
    app->Step(2);
    auto* consent = app->Find("GUIServerPrivacy(Clone)/PageAgree/Panel/Consent")->GetComponent<HyperlinkText>();
    ASSERT_NE(consent, nullptr);
    // The text kept for drawing has lost its anchor tags; a link shows by its colour tag, and its
    // address is found through GetHyperlinkInfo.
    EXPECT_EQ(consent->text().find("<a href"), std::string::npos);
    EXPECT_NE(consent->text().find("<color=blue>"), std::string::npos);
    const auto& links = consent->GetHyperlinkInfo();
    ASSERT_EQ(links.size(), 2u);
    ASSERT_FALSE(links[1].boxes.empty());
    // Tap the middle of the second link's first box.
    const Rect box = links[1].boxes[0];
    // The boxes are in the text's own space, so the centre is converted first, and the result then
    // serves as the screen point to tap. A box at x 10 that is 40 wide is tapped at x 30 of that
    // space.
    Vector3 world = consent->rectTransform()->TransformPoint({box.x + box.width / 2, box.y + box.height / 2, 0});
    app->Tap({world.x, world.y});
    ASSERT_EQ(app->Backend().openedUrls.size(), 1u);
    EXPECT_EQ(app->Backend().openedUrls[0], links[1].name);
    app->Tap(TestApp::ScreenCentre(consent->gameObject()) + Vector2{0, -200});  // not a link
    EXPECT_EQ(app->Backend().openedUrls.size(), 1u);

    ASSERT_TRUE(app->TapObject("GUIServerPrivacy(Clone)/PageAgree/ButtonPolicy"));
    auto* policy = app->Find("GUIServerPrivacy(Clone)/PagePrivacy/View/Content/Policy")->GetComponent<Text>();
    EXPECT_TRUE(app->Find("GUIServerPrivacy(Clone)/PagePrivacy")->ActiveSelf());
    EXPECT_EQ(policy->text().find("Brimvale Studio"), std::string::npos);
    EXPECT_NE(policy->text().find("Brimvale Education"), std::string::npos);
    ASSERT_TRUE(app->TapObject("GUIServerPrivacy(Clone)/PagePrivacy/ButtonBack"));  // back to consent on a first run
    EXPECT_TRUE(app->Find("GUIServerPrivacy(Clone)/PageAgree")->ActiveSelf());
}

TEST_F(ShellTest, BackOnTheEntryScreenNeedsTwoPressesWithinTwoSeconds) {
    auto app = Start();
    AgreeAndEnter(*app);
    app->PressKey(KeyCode::Escape);
    EXPECT_FALSE(app->GetEngine().QuitRequested());
    ASSERT_EQ(ToastTexts().size(), 1u);
    EXPECT_EQ(ToastTexts()[0], "再按一次返回键退出地球仪");
    app->Advance(2.1f);  // too late: the counter was reset
    app->PressKey(KeyCode::Escape);
    EXPECT_FALSE(app->GetEngine().QuitRequested());
    // Half a second after the late press, which counted as a first one, so the next press falls
    // inside the two seconds and is the second.
    app->Advance(0.5f);
    app->PressKey(KeyCode::Escape);
    EXPECT_TRUE(app->GetEngine().QuitRequested());
}

// The screen rect of a UI object: lower-left and upper-right corners.
std::pair<Vector2, Vector2> ScreenRect(GameObject* o) {
    // Corners 0 and 2 lie opposite each other. Taking the smaller and larger value of both keeps
    // the first result lower left even if the object is mirrored.
    Vector3 c[4];
    o->rectTransform()->GetWorldCorners(c);
    return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)}, {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

TEST_F(ShellTest, TheBackToastCoversNoButtonOfTheEntryScreenInEitherLanguage) {
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        auto app = Start(locale);
        AgreeAndEnter(*app);
        app->PressKey(KeyCode::Escape);
        app->Step();
        GameObject* toast = nullptr;
        // The toast is a root of its own, not part of CanvasEnter. A root already marked for
        // destruction can still be in the list, so it is passed over.
        for (GameObject* root : Engine::Current()->Roots())
            if (root->GetComponent<GUIAlertText>() && !root->MarkedForDestruction()) toast = root;
        ASSERT_NE(toast, nullptr);
        const auto [tl, th] = ScreenRect(toast->transform()->GetChild(0)->gameObject());
        // Counted so that the test cannot pass by finding no buttons to compare.
        int buttons = 0;
        for (Button* b : app->Find("CanvasEnter")->GetComponentsInChildren<Button>()) {
            const auto [bl, bh] = ScreenRect(b->gameObject());
            ++buttons;
            // Two rectangles are clear of each other when one ends before the other begins, on x
            // or on y. Touching edges count as clear: a button from x 0 to 100 passes beside a
            // toast that starts at 100.
            EXPECT_TRUE(bh.x <= tl.x || th.x <= bl.x || bh.y <= tl.y || th.y <= bl.y) << b->gameObject()->Name();
        }
        EXPECT_GE(buttons, 4);  // the cards shown in the language, settings and exit
    }
}

// The textbook module makes the delayed-action host; the back key must still ask before quitting.
TEST_F(ShellTest, BackKeepsItsConfirmationAfterTheTextbookWasVisited) {
    auto app = Start();
    AgreeAndEnter(*app);
    // The action itself does nothing; the call is made only for the host it creates.
    Runtime::Delay(0.1f, [] {});
    app->GetEngine().Scenes().LoadScene("SceneMainAR");
    ASSERT_TRUE(app->StepUntil([] { return Scene() == "SceneMainAR"; }, 60));
    app->PressKey(KeyCode::Escape);
    app->Step();
    EXPECT_FALSE(app->GetEngine().QuitRequested());
    app->GetEngine().Scenes().LoadScene("SceneEnter");
    ASSERT_TRUE(app->StepUntil([] { return Scene() == "SceneEnter"; }, 60));
    app->Step(2);
    app->PressKey(KeyCode::Escape);
    EXPECT_FALSE(app->GetEngine().QuitRequested());
    // One toast means that this press was taken as a first one and that none is left from
    // SceneMainAR. Had the press made there still counted, this one could have quit the app.
    EXPECT_EQ(ToastTexts().size(), 1u);
    app->PressKey(KeyCode::Escape);
    EXPECT_TRUE(app->GetEngine().QuitRequested());
}

TEST_F(ShellTest, BackWithTheChooserOpenClosesItWithoutArmingTheExit) {
    auto app = Start();
    AgreeAndEnter(*app);
    ASSERT_TRUE(app->TapObject("CanvasEnter/ChildAR/ButtonPlayChild"));  // no model yet: the chooser
    ASSERT_TRUE(GUISetArTarget::IsExist());
    app->PressKey(KeyCode::Escape);
    app->Step();
    EXPECT_FALSE(GUISetArTarget::IsExist());
    // No toast shows that the chooser used up the press and the entry screen did not count it.
    EXPECT_TRUE(ToastTexts().empty());
    app->PressKey(KeyCode::Escape);
    EXPECT_FALSE(app->GetEngine().QuitRequested());  // the first press after it only warns
}

TEST_F(ShellTest, ArEntryOffersThePermissionOnceThenTheChooserLoadsTheScene) {
    auto app = Start();
    AgreeAndEnter(*app);
    // Without a camera the AR entry puts up the permission panel before anything else.
    app->Backend().cameraAvailable = false;
    ASSERT_TRUE(app->TapObject("CanvasEnter/ChildAR/ButtonPlayChild"));
    auto* panel = GuiPermissionRequest::instance();
    ASSERT_NE(panel, nullptr);
    // substr counts bytes: these characters take three each in UTF-8, so six bytes compare the
    // first two characters and leave the later wording free.
    EXPECT_EQ(panel->Content->text().substr(0, 6), std::string("地球仪需要使用相机来识别你手中的地球仪和课本").substr(0, 6));
    ASSERT_TRUE(app->TapObject("GuiPermissionRequest(Clone)/Panel/AcceptButton"));
    // Accepting carries on with the entry that was tapped, without a second tap.
    ASSERT_TRUE(GUISetArTarget::IsExist());  // no model chosen yet
    EXPECT_EQ(PlayerPrefs::GetInt("PERMISSION_android.permission.CAMERA"), 1);
    GameObject::Destroy(GUISetArTarget::Instance->gameObject());
    // Lets the destruction take effect. Otherwise the old chooser could still be found and the
    // check after the next tap would prove nothing.
    app->Step();

    ASSERT_TRUE(app->TapObject("CanvasEnter/ChildAR/ButtonPlayChild"));  // offered before: straight on
    EXPECT_EQ(app->Find("GuiPermissionRequest(Clone)"), nullptr);
    ASSERT_TRUE(GUISetArTarget::IsExist());
    ASSERT_TRUE(app->TapObject("GUISetArTarget_CN(Clone)/Panel/Button_EarthTarget_Classic30"));
    EXPECT_EQ(DataTargetSize::CurrentEarthType(), "EarthTarget_Classic30");
    // The way to the AR scene leads through Loading, so the two scenes are awaited in this order.
    EXPECT_TRUE(app->StepUntil([] { return Scene() == "Loading"; }, 10));
    EXPECT_TRUE(app->StepUntil([] { return Scene() == "SceneMainAR"; }, 60));
}

TEST_F(ShellTest, TheLoadingBarCountsToAHundredInASecondAndFallsBackToTheEntry) {
    auto app = Start();
    AgreeAndEnter(*app);
    LoadingWidth::Load("SceneDoesNotExist");
    ASSERT_TRUE(app->StepUntil([] { return Scene() == "Loading"; }, 10));
    std::vector<int> shown;
    // Thirty frames are 1.5 s, enough for a bar that takes one second. The loop ends sooner once
    // the Loading scene is left.
    for (int i = 0; i < 30 && Scene() == "Loading"; ++i) {
        app->Step();
        // The step just made may have left the scene, and then there is no label to read.
        if (GameObject* label = app->Find("CanvasLoading/Bar/Percent"))
            shown.push_back(std::atoi(label->GetComponent<Text>()->text().c_str()));
    }
    ASSERT_FALSE(shown.empty());
    // A frame is a twentieth of the second, about 5 on the bar, so a first reading below 20 allows
    // for a few frames already gone.
    EXPECT_LT(shown.front(), 20);
    // The bar has to show its full 100 even though the scene asked for cannot be loaded.
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(app->StepUntil([] { return Scene() == "SceneEnter"; }, 30));
}

TEST_F(ShellTest, AStoredGlobeModelThatNoLongerExistsCountsAsNoChoice) {
    auto app = Start();
    AgreeAndEnter(*app);
    // Written straight into the preferences, past the chooser, so that a name is stored which
    // matches no model.
    PlayerPrefs::SetString("currentEarthType", "EarthTarget_Retired");
    EXPECT_FALSE(DataTargetSize::IsArTargetExist());
    EXPECT_EQ(DataTargetSize::GetSceneLoadName(), "");
    ASSERT_TRUE(app->TapObject("CanvasEnter/ButtonPlayStudent"));
    EXPECT_TRUE(GUISetArTarget::IsExist());
    PlayerPrefs::SetString("currentEarthType", "EarthTarget_Classic30");
    // The scene follows from the last entry tapped as well as from the model: with this same model
    // the child's entry led to SceneMainAR, the student's leads here.
    EXPECT_EQ(DataTargetSize::GetSceneLoadName(), "SceneScienceAR");
}

TEST_F(ShellTest, SettingsSwitchesAndTheLanguageRelayoutTheEntryScreen) {
    auto app = Start();
    AgreeAndEnter(*app);
    ASSERT_TRUE(app->TapObject("CanvasEnter/ButtonSettings"));
    app->Step();
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Music/Button"));
    EXPECT_FALSE(SoundEmitter::IsPlayMusicBackground());
    EXPECT_FALSE(SoundEmitter::AS_MusicBackground()->IsPlaying());
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Music/Button"));
    EXPECT_TRUE(SoundEmitter::AS_MusicBackground()->IsPlaying());

    app->Advance(3);  // let the clicks of the music switch end
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Sound/Button"));  // off: no click
    EXPECT_FALSE(SoundEmitter::IsPlayAudioClipSound());
    // The switch takes effect before its own click would sound, so turning it off is silent and
    // turning it on is heard.
    EXPECT_FALSE(SoundEmitter::AS_AudioClipSound()->IsPlaying());
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Sound/Button"));  // on: a click
    EXPECT_TRUE(SoundEmitter::AS_AudioClipSound()->IsPlaying());

    // The Chinese layout: the child's AR entry to the left, the other entries beside it.
    EXPECT_EQ(app->Find("CanvasEnter/ChildAR")->rectTransform()->AnchoredPosition(), Vector2(-810, 210));
    // Kept before the language changes: the English layout moves this card to x 270 but leaves its
    // height, so y is compared with this value.
    const Vector2 mapHome = app->Find("CanvasEnter/ButtonPlayMap")->rectTransform()->AnchoredPosition();
    for (const char* entry : {"ButtonPlayStudent", "ButtonSecondaryGeography", "ChineseOnly"})
        EXPECT_TRUE(app->Find(std::string("CanvasEnter/") + entry)->ActiveSelf()) << entry;

    auto* dropdown = app->Find("GUISetting(Clone)/Panel/Language/Dropdown")->GetComponent<Dropdown>();
    EXPECT_EQ(dropdown->Value(), 0);
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Language/Dropdown"));
    // The open list may hang under the dropdown or under the panel's root, and both paths are
    // accepted. The second tap is tried only if the first finds nothing.
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Language/Dropdown/Dropdown List/Item 1: English") ||
                app->TapObject("GUISetting(Clone)/Dropdown List/Item 1: English"));
    EXPECT_FALSE(dropdown->interactable);  // locked while the table loads
    // The lock is checked before these frames, since the dropdown is free again once they have
    // run.
    app->Step(3);
    EXPECT_TRUE(dropdown->interactable);
    EXPECT_EQ(PlayerPrefs::GetString("LanguageInAPP"), "EN");
    // In English the globe's and the puzzle's cards stand as a pair about the middle.
    EXPECT_EQ(app->Find("CanvasEnter/ChildAR")->rectTransform()->AnchoredPosition(), Vector2(-270, 210));
    EXPECT_EQ(app->Find("CanvasEnter/ButtonPlayMap")->rectTransform()->AnchoredPosition(), Vector2(270, mapHome.y));
    for (const char* entry : {"ButtonPlayStudent", "ButtonSecondaryGeography", "ChineseOnly"})
        EXPECT_FALSE(app->Find(std::string("CanvasEnter/") + entry)->ActiveSelf()) << entry;
    EXPECT_EQ(app->Find("CanvasEnter/ButtonSettings/Text_Settings")->GetComponent<Text>()->text(), "Settings");

    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/ButtonWeb"));
    ASSERT_EQ(app->Backend().openedUrls.size(), 1u);
    // Only the scheme and the path are checked, because the host comes from a build setting.
    EXPECT_TRUE(app->Backend().openedUrls[0].ends_with("/app/vesk.html"));
    EXPECT_TRUE(app->Backend().openedUrls[0].starts_with("https://"));
}

TEST_F(ShellTest, TheWebPageIsABuildSettingThatTheEnvironmentOverrides) {
    auto app = Start();
    AgreeAndEnter(*app);
    for (const char* url : {"", "https://pages.example.test/app/vesk.html"}) {
        SCOPED_TRACE(url);
        // Declared inside the loop, so an override ends with its pass and does not reach the next
        // one.
        std::optional<test::ScopedSetting> page;
        if (*url) page.emplace(BuildSettings::WebPageUrl, url);
        // The list grows for as long as the app lives; without clearing it the second pass would
        // count two pages.
        app->Backend().openedUrls.clear();
        ASSERT_TRUE(app->TapObject("CanvasEnter/ButtonSettings"));
        app->Step();
        ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/ButtonWeb"));
        ASSERT_EQ(app->Backend().openedUrls.size(), 1u);
        EXPECT_EQ(app->Backend().openedUrls[0], *url ? url : "https://www.brimvale.example/app/vesk.html");
        // Opening the page leaves the panel up, so it is removed here and the next pass finds a
        // fresh one.
        GameObject::Destroy(app->Find("GUISetting(Clone)"));
        app->Step();
    }
}

TEST_F(ShellTest, TheCaptionSwitchFollowsTheSoundSwitchUntilItIsTapped) {
    auto app = Start();
    AgreeAndEnter(*app);
    // With no stored choice the captions follow the sound switch, which is the state this test
    // starts from.
    PlayerPrefs::DeleteKey(Captions::kSetting);
    ASSERT_TRUE(app->TapObject("CanvasEnter/ButtonSettings"));
    app->Step();
    auto* settings = app->Find("GUISetting(Clone)")->GetComponent<GUISetting>();
    ASSERT_NE(settings, nullptr);
    // Compares the picture on the switch, not the setting, so a change that is stored but not
    // drawn fails too.
    auto shows = [&] { return settings->ImageCaptions->sprite == settings->SpriteOn; };
    EXPECT_FALSE(shows());  // sound on: no captions
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Sound/Button"));
    EXPECT_TRUE(Captions::IsOn());  // sound off: captions on
    EXPECT_TRUE(shows());
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Captions/Button"));
    EXPECT_FALSE(Captions::IsOn());
    // The default of -1 tells a stored 0, captions switched off by hand, from nothing stored at
    // all.
    EXPECT_EQ(PlayerPrefs::GetInt(Captions::kSetting, -1), 0);
    // Sound was off, so two taps turn it on and off again. Sound off brought the captions on
    // earlier, but must not do so after a choice.
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Sound/Button"));
    ASSERT_TRUE(app->TapObject("GUISetting(Clone)/Panel/Sound/Button"));
    EXPECT_FALSE(shows());  // once chosen, the sound switch no longer moves it
    // The taps left the sound off and a caption choice stored; both are put back so that they do
    // not carry over.
    PlayerPrefs::DeleteKey(Captions::kSetting);
    SoundEmitter::SetIsPlayAudioClipSound(true);
}

class PhotoTest : public ShellTest {
protected:
    void SetUp() override {
        // The photos go into the folder globe-ar below this one. The variable is set here because
        // the tests start their app only after SetUp.
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    }
    // Also clears the value that a test has put in place of the one from SetUp.
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }
    // Counts the entries directly in the folder. One that is missing or unreadable gives 0,
    // because with an error code the iterator comes back as the end instead of throwing.
    static size_t Files(const std::filesystem::path& dir) {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++n;
        return n;
    }
    // Binary mode keeps the bytes as they are, so two photos can be compared exactly. A file that
    // cannot be opened gives an empty string.
    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempDir pictures{"globe-pictures"};
};

TEST_F(PhotoTest, APhotoInEnglishIsSavedAndToldWithTheEnglishToast) {
    auto app = Start("en-US");
    AgreeAndEnter(*app);
    int finished = 0;
    GUITakePhoto::Create([&] { ++finished; });
    // The callback is dropped with the call, so the count below is 1 and not 2.
    GUITakePhoto::Create([&] { ++finished; });  // ignored while a panel is shown
    ASSERT_NE(app->Find("GUITakePhoto_EN(Clone)"), nullptr);
    app->Step(4);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(app->Find("GUITakePhoto_EN(Clone)/Side")->ActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(Screenshot::screenshotFilePath()));
    EXPECT_TRUE(app->StepUntil([] { return !ToastTexts().empty(); }, 10));
    EXPECT_EQ(ToastTexts()[0], "The photo has been saved to your gallery");
    EXPECT_EQ(Files(pictures.Path() / "globe-ar"), 1u);
    app->Advance(2);
    EXPECT_EQ(app->Find("GUITakePhoto_EN(Clone)"), nullptr);  // gone after its animation

    GUITakePhoto::Create(nullptr);  // a second photo: one file in the data folder, two in the gallery
    app->Advance(2);
    EXPECT_EQ(Files(pictures.Path() / "globe-ar"), 2u);
    // The settings file and its backup may or may not exist, so each is taken off only if present:
    // three files less two leave one. That one is the photo, since the second took the place of
    // the first.
    EXPECT_EQ(Files(app->DataDir()) - (std::filesystem::exists(app->DataDir() / "settings.json") ? 1 : 0) -
                  (std::filesystem::exists(app->DataDir() / "settings.json.bak") ? 1 : 0),
              1u);
}

TEST_F(PhotoTest, APanelWithoutItsFrameStillGoesWhenItsTimeIsOverAndTheNextPhotoIsTaken) {
    auto app = Start();
    AgreeAndEnter(*app);
    int finished = 0;
    GUITakePhoto::Create([&] { ++finished; });
    ASSERT_TRUE(GUITakePhoto::instance);
    // Taken away before the first frame, so the panel runs its whole life without the frame.
    GUITakePhoto::instance->TransformSide = nullptr;  // a template without the frame
    app->Advance(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(app->Find("GUITakePhoto_CN(Clone)"), nullptr);
    // Had the first panel stayed, this call would be ignored and the count would remain 1.
    GUITakePhoto::Create([&] { ++finished; });
    app->Step(4);
    EXPECT_EQ(finished, 2);
}

// A disk that fills up part way through the photo (a file-size limit stands for it, so the test needs no
// small disk of its own): the failure toast, the photo kept before whole, no part of the new one anywhere.
TEST_F(PhotoTest, APhotoOnAFullDiskShowsTheFailureToastAndLeavesNothingHalfWritten) {
    auto app = Start();
    AgreeAndEnter(*app);
    GUITakePhoto::Create(nullptr);
    ASSERT_TRUE(app->StepUntil([] { return !ToastTexts().empty(); }, 10));
    // Gives the first panel and its toast time to go; while a panel is shown, a new Create is
    // ignored.
    app->Advance(3);
    const std::string before = Contents(Screenshot::screenshotFilePath());
    constexpr rlim_t kRoom = 2048;
    // The photo must be larger than the limit. One of 2048 bytes or less would be written whole
    // and nothing would fail.
    ASSERT_GT(before.size(), kRoom);
    ASSERT_EQ(Files(pictures.Path() / "globe-ar"), 1u);

    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the app can handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = unlimited;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    full.rlim_cur = kRoom;
    setrlimit(RLIMIT_FSIZE, &full);
    GUITakePhoto::Create(nullptr);
    // Kept in a variable instead of asserted: a failing ASSERT would leave the test with the limit
    // still in force for the whole process.
    const bool told = app->StepUntil([] {
        const auto t = ToastTexts();
        return std::find(t.begin(), t.end(), "照片保存失败，请检查相册权限后再试") != t.end();
    }, 10);
    // Put back before the checks, so that neither they nor the tests after them run under the
    // limit.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(told);
    EXPECT_EQ(Contents(Screenshot::screenshotFilePath()), before);
    EXPECT_FALSE(std::filesystem::exists(Screenshot::screenshotFilePath().string() + ".tmp"));
    EXPECT_EQ(Files(pictures.Path() / "globe-ar"), 1u);
}

// A gallery folder no one may write into, not even root (the proc file system refuses new folders).
TEST_F(PhotoTest, APhotoIntoAFolderNoOneMayWriteShowsTheFailureToast) {
    // Replaces the folder from SetUp, and does so before the app starts.
    setenv("XDG_PICTURES_DIR", "/proc/self", 1);
    auto app = Start("en-US");
    AgreeAndEnter(*app);
    GUITakePhoto::Create(nullptr);
    EXPECT_TRUE(app->StepUntil([] { return !ToastTexts().empty(); }, 10));
    EXPECT_EQ(ToastTexts()[0], "The photo could not be saved. Please allow access to the gallery and try again");
    EXPECT_TRUE(app->LogContains("the photo could not be saved in /proc/self/globe-ar"));
}

TEST_F(PhotoTest, AFailedGallerySaveAnswersFalseAndShowsTheFailureToast) {
    // A plain file takes the folder's name, so the folder cannot be made although the pictures
    // folder itself can be written to.
    pictures.Write("globe-ar", "a file where the folder should be");
    auto app = Start();
    AgreeAndEnter(*app);
    GUITakePhoto::Create(nullptr);
    EXPECT_TRUE(app->StepUntil([] { return !ToastTexts().empty(); }, 10));
    EXPECT_EQ(ToastTexts()[0], "照片保存失败，请检查相册权限后再试");
}

}  // namespace
}  // namespace globe::app
