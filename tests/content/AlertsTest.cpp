/*
 * Checks toasts and the confirm dialog on an engine started without booting the app. The tests add
 * an alert, move time on with Advance or Step, and then judge what is left by its text, size and
 * number. Toasts() collects these from the current engine's root objects, so a TestApp has to
 * exist before it is called. The width and one-line helpers are static and are checked without an
 * app.
 */
#include "app/content/alerts/GUIAlertCancelOK.h"
#include "app/content/alerts/GUIAlertText.h"
#include "tests/support/TestApp.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace globe::app {
namespace {

using test::TestApp;

// Hidden toasts are included, but a root already marked for destruction is not, so a closed toast
// no longer counts. The list follows the order of the roots, and the tests below rely on the older
// toast coming first.
std::vector<GUIAlertText*> Toasts() {
    std::vector<GUIAlertText*> out;
    for (GameObject* root : Engine::Current()->Roots())
        if (auto* t = root->GetComponentInChildren<GUIAlertText>(true); t && !root->MarkedForDestruction())
            out.push_back(t);
    return out;
}

TEST(GUIAlertText, BackgroundWidthCountsCharactersWithHalfWidthForLettersAndDigits) {
    struct Case {
        const char* text;
        int digits;
        float width;
    };
    // Each character takes 48, a letter or digit 24 less, and 50 is added once. "Photo saved" has
    // 11 characters, 10 of them letters: 528 - 240 + 50 = 338. The space keeps its full width.
    const Case cases[] = {
        {"请选择地球仪型号!", 0, 9 * 48 + 50},  // the exclamation mark is not a letter or digit
        {"abc1234中国", 7, 9 * 48 - 7 * 24 + 50},
        {"", 0, 50},
        {"Photo saved", 10, 11 * 48 - 10 * 24 + 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GUIAlertText::IsDigitNumber(c.text), c.digits) << c.text;
        EXPECT_FLOAT_EQ(GUIAlertText::BackgroundWidth(c.text), c.width) << c.text;
    }
}

TEST(GUIAlertText, ToastsStackAndEachGoesTwoSecondsAfterItsOwnStart) {
    TestApp app({.boot = false});
    GUIAlertText::Add("再按一次退出");
    app.Advance(1);
    GUIAlertText::Add("second");
    ASSERT_EQ(Toasts().size(), 2u);
    EXPECT_EQ(Toasts()[0]->WarningContent->text(), "再按一次退出");
    EXPECT_FLOAT_EQ(Toasts()[0]->m_RectTransform->SizeDelta().x, 6 * 48 + 50);
    EXPECT_FLOAT_EQ(Toasts()[0]->m_RectTransform->SizeDelta().y, 100);
    // The clock now stands at 2.05: the first toast, started at 0, has expired, while the second,
    // started at 1, lasts until 3.
    app.Advance(1.05f);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->WarningContent->text(), "second");
    app.Advance(1);
    EXPECT_TRUE(Toasts().empty());
}

TEST(GUIAlertText, AToastShowsOneShortLineOfWhateverItIsGiven) {
    struct Case {
        std::string given, shown;
    } cases[] = {
        {"查询失败！402", "查询失败！402"},
        {"查询失败！" + std::string(2'000'000, '9'), "查询失败！" + std::string(95, '9') + "…"},
        {std::string(100, 'x'), std::string(100, 'x')},
        {std::string(101, 'x'), std::string(100, 'x') + "…"},
        {"first line\nsecond line", "first line"},
        {"bad \xFF byte\r\n", "bad \xEF\xBF\xBD byte"},
    };
    // The limit counts characters, not bytes, and the ellipsis comes on top: five Chinese
    // characters and 95 nines make 100.
    for (const Case& c : cases) EXPECT_EQ(GUIAlertText::OneLine(c.given), c.shown) << c.shown;

    TestApp app({.boot = false});
    GUIAlertText::Add("请求错误code:" + std::string(2'000'000, '[') + "\n<html>");
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->WarningContent->text(), "请求错误code:" + std::string(91, '[') + "…");
}

// Settings that cannot be written (here a save that stops part way, as on a full disk) are said once in a
// toast when the app is paused, and the file on disk keeps the old values.
TEST(GUIAlertText, SettingsThatCannotBeWrittenAreToldInAToast) {
    TestApp app({.boot = false});
    PrefsStore& prefs = app.GetRuntime().Prefs();
    PlayerPrefs::SetInt("Music", 1);
    app.GetEngine().Pause();
    prefs.SetWriteFaultForTesting(0);
    PlayerPrefs::SetInt("Music", 0);
    app.GetEngine().Pause();
    app.GetEngine().Pause();
    app.Step();
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->WarningContent->text(), GUIAlertText::SettingsNotSaved);
    // A second store reads the file itself, since the running one already holds 0. The default of
    // -1 would tell a lost key from the old value 1.
    PrefsStore onDisk(prefs.File());
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("Music", -1), 1);
}

TEST(GUIAlertText, AToastWithoutLifetimeStaysUntilClosed) {
    TestApp app({.boot = false});
    GUIAlertText::Add("stay", -1, "GUIAlertText");
    app.Advance(10);
    ASSERT_EQ(Toasts().size(), 1u);
    Toasts()[0]->CloseUI();
    app.Step();
    EXPECT_TRUE(Toasts().empty());
    GUIAlertText::Add("x", 2, "NoSuchTemplate");  // logged, nothing shown
    EXPECT_TRUE(Toasts().empty());
}

TEST(GUIAlertCancelOK, ConfirmRunsTheActionThenClosesAndCancelOnlyCloses) {
    TestApp app({.boot = false});
    int ran = 0;
    Ref<GameObject> dialog(GUIAlertCancelOK::Add("GUIAlertCancelOK", [&] { ++ran; }));
    ASSERT_TRUE(dialog);
    app.Step();
    EXPECT_TRUE(app.TapObject("GUIAlertCancelOK(Clone)/Panel/ButtonOK"));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(dialog);

    dialog = GUIAlertCancelOK::Add("GUIAlertCancelOK", [&] { ++ran; });
    app.Step();
    EXPECT_TRUE(app.TapObject("GUIAlertCancelOK(Clone)/Panel/ButtonCancel"));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(dialog);
}

}  // namespace
}  // namespace globe::app
