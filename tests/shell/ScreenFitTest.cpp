// Every screen of the app at the window shapes people have: landscape from 4:3 to 21:9 shows every
// button of every scene and screen template inside the window and clear of the other buttons. Upright
// (phones and tablets held upright), the screens a family meets first have layouts of their own that do
// the same, and every other screen is covered by the "turn your phone" screen.
#include "app/content/sound/Captions.h"
#include "app/shell/GUITurnPhone.h"
#include "app/shell/PortraitLayout.h"
#include "tests/support/TestApp.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace globe::app {
namespace {

using test::TestApp;
using test::TestAppOptions;

constexpr Vector2 kLandscape[] = {{800, 600}, {1280, 720}, {2560, 1080}};
constexpr Vector2 kUpright[] = {{390, 844}, {720, 1280}, {768, 1024}};

const char* const kScenes[] = {"SceneEnter", "SceneMainAR", "SceneScienceAR", "SceneSecondaryGeography"};

const char* const kScreens[] = {
    "GUISetting",        "GUIServerPrivacy",        "GUIAlertCancelOK",       "GUISetArTarget_CN",
    "GUISetArTarget_EN", "GuiPermissionRequest",    "GUIAlertScanning",       "UIDialogSpellMap",
    "UIDialogSpellMapGraphic", "UIDialogSMGameOver", "SGGUIChangeCatalogue",  "GUIDetailStandard",
    "GUIDetailImageText", "GUIDetailCountry",       "GUIDetailSolarTerm",     "GUIDetailConstellation",
    "GUIDetailWorldSection", "GUIDetailVR",         "GUIDetailWeather",       "GUIDetailQueryWeather",
    "GUIDetailQuestionsAnswers", "UILesson",        "UILessonSecondaryMenu",  "GUITakePhoto_CN",
    "GuiAlertTexture"};

// The scenes and screens that must be usable upright: consent, the entry screen and what leads from it
// to the globe, the globe with its categories, the detail views with their shows' labels, the weather,
// the quiz, the map puzzle and the lesson menu.
const char* const kUprightScenes[] = {"SceneEnter", "SceneMainAR", "SceneScienceAR"};
const char* const kUprightScreens[] = {
    "GUIServerPrivacy",      "GUISetting",           "GUIAlertCancelOK",        "GUISetArTarget_CN",
    "GUISetArTarget_EN",     "GuiPermissionRequest", "GUIAlertScanning",        "UIDialogSpellMap",
    "UIDialogSpellMapGraphic", "UIDialogSMGameOver", "GUIDetailStandard",       "GUIDetailImageText",
    "GUIDetailCountry",      "GUIDetailSolarTerm",   "GUIDetailConstellation",  "GUIDetailWorldSection",
    "GUIDetailVR",           "GUIDetailQueryWeather", "GUIDetailQuestionsAnswers", "GUITakePhoto_CN",
    "GUIDetailWeather",      "TargetStructureoftheearthUI", "Nature_Wind",          "Nature_FormationofrainUI"};

// A button inside a scrolling or clipped list may lie outside the window: the list scrolls it in. The
// puzzle's regions are buttons hit by their shapes, whose boxes overlap as neighbours do.
bool InAList(const Transform* t) {
    if (t->gameObject()->GetComponent<PolygonCollider2D>()) return true;
    for (; t; t = t->Parent())
        if (t->gameObject()->GetComponent<ScrollRect>() || t->gameObject()->GetComponent<RectMask2D>()) return true;
    return false;
}

std::string PathOf(const Transform* t) {
    std::string path = t->gameObject()->Name();
    for (t = t->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

struct ScreenBox {
    std::string path;
    Vector2 low, high;
};

// The shown buttons of `root` outside the lists, as they lie on screen.
std::vector<ScreenBox> Buttons(GameObject* root) {
    std::vector<ScreenBox> out;
    for (Button* b : root->GetComponentsInChildren<Button>()) {
        RectTransform* rt = b->gameObject()->rectTransform();
        if (!rt || InAList(rt)) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        out.push_back({PathOf(rt), {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
                       {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}});
    }
    return out;
}

// What is wrong with the buttons of `root` in a window of `size`: those reaching outside it, and pairs
// covering each other (a button inside another one is part of it).
std::vector<std::string> Faults(GameObject* root, Vector2 size) {
    std::vector<std::string> out;
    const auto boxes = Buttons(root);
    const float slack = 0.5f;
    for (const ScreenBox& b : boxes)
        if (b.low.x < -slack || b.low.y < -slack || b.high.x > size.x + slack || b.high.y > size.y + slack)
            out.push_back("outside: " + b.path);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const ScreenBox& a = boxes[i];
            const ScreenBox& b = boxes[j];
            if (b.path.starts_with(a.path + "/") || a.path.starts_with(b.path + "/")) continue;
            const float w = std::min(a.high.x, b.high.x) - std::max(a.low.x, b.low.x);
            const float h = std::min(a.high.y, b.high.y) - std::max(a.low.y, b.low.y);
            if (w > 1 && h > 1) out.push_back("overlap: " + a.path + " and " + b.path);
        }
    return out;
}

class ScreenFitTest : public ::testing::Test {
protected:
    // The real start: consent agreed, the entry screen shown.
    void SetUp() override {
        app->Step();
        ASSERT_TRUE(app->TapObject("GUIServerPrivacy(Clone)/PageAgree/ButtonAgree"));
        ASSERT_TRUE(app->StepUntil([this] { return app->GetEngine().Scenes().ActiveScene() == "SceneEnter"; }, 30));
    }
    std::unique_ptr<TestApp> app = std::make_unique<TestApp>(TestAppOptions{.frameTime = 0.05f});
};

TEST_F(ScreenFitTest, EveryButtonOfEverySceneAndScreenLiesInsideLandscapeWindowsAndClearOfTheOthers) {
    for (const Vector2 size : kLandscape) {
        app->Backend().screenSize = size;
        for (const char* scene : kScenes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            app->GetEngine().Scenes().LoadScene(scene);
            ASSERT_TRUE(app->StepUntil([&] { return app->GetEngine().Scenes().ActiveScene() == scene; }, 60));
            app->Step(3);
            for (GameObject* root : app->GetEngine().Roots()) {
                if (!root->MarkedForDestruction()) {
                    EXPECT_EQ(Faults(root, size), std::vector<std::string>{});
                }
            }
        }
        for (const char* screen : kScreens) {
            SCOPED_TRACE(std::string(screen) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            GameObject* o = Instantiate(screen);
            ASSERT_NE(o, nullptr);
            app->Step(2);
            EXPECT_EQ(Faults(o, size), std::vector<std::string>{});
            GameObject::Destroy(o);
            app->Step();
        }
    }
}

TEST_F(ScreenFitTest, UprightScreensShowEveryButtonInsideTheWindowAndClearOfTheOthers) {
    GameObject* turn = app->Find("GUITurnPhone(Clone)/Panel");
    ASSERT_NE(turn, nullptr);
    for (const Vector2 size : kUpright) {
        app->Backend().screenSize = size;
        for (const char* scene : kUprightScenes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            app->GetEngine().Scenes().LoadScene(scene);
            ASSERT_TRUE(app->StepUntil([&] { return app->GetEngine().Scenes().ActiveScene() == scene; }, 60));
            app->Step(3);
            EXPECT_FALSE(turn->ActiveInHierarchy());
            for (GameObject* root : app->GetEngine().Roots()) {
                if (!root->MarkedForDestruction()) {
                    EXPECT_EQ(Faults(root, size), std::vector<std::string>{});
                }
            }
        }
        for (const char* screen : kUprightScreens) {
            SCOPED_TRACE(std::string(screen) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            GameObject* o = Instantiate(screen);
            ASSERT_NE(o, nullptr);
            app->Step(2);
            EXPECT_NE(o->GetComponent<PortraitLayout>(), nullptr);
            EXPECT_FALSE(turn->ActiveInHierarchy());
            EXPECT_EQ(Faults(o, size), std::vector<std::string>{});
            // Not the landscape layout shrunk to the width: as large as on the same device turned sideways.
            const Canvas* canvas = o->GetComponent<Canvas>();
            ASSERT_NE(canvas, nullptr);
            const float upright = canvas->ScaleFactor();
            app->Backend().screenSize = {size.y, size.x};
            app->Step(2);
            EXPECT_NEAR(upright, canvas->ScaleFactor(), 0.01f * upright);
            app->Backend().screenSize = size;
            GameObject::Destroy(o);
            app->Step();
        }
    }
}

// Narration captions run along the bottom of the window over the view that speaks: the strip keeps clear
// of the view's buttons (the panorama's gyroscope switch and the detail views' replay and photo buttons
// lay under it), beside them when there is room and above them when not.
TEST_F(ScreenFitTest, TheCaptionStripKeepsClearOfTheButtonsOfTheNarratingViews) {
    const char* const views[] = {"GUIDetailVR", "GUIDetailStandard", "GUIDetailImageText", "GUIDetailCountry",
                                 "GUIDetailSolarTerm", "GUIDetailConstellation", "GUIDetailWorldSection",
                                 "GUIDetailQuestionsAnswers", "GUIDetailWeather"};
    std::vector<Vector2> sizes(std::begin(kLandscape), std::end(kLandscape));
    sizes.insert(sizes.end(), std::begin(kUpright), std::end(kUpright));
    for (const Vector2 size : sizes) {
        app->Backend().screenSize = size;
        for (const char* view : views) {
            SCOPED_TRACE(std::string(view) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            GameObject* o = Instantiate(view);
            ASSERT_NE(o, nullptr);
            UICaptionStrip::Show("A caption");
            app->Step(2);
            GameObject* strip = app->Find("UICaptionStrip(Clone)/Strip");
            ASSERT_NE(strip, nullptr);
            Vector3 c[4];
            strip->rectTransform()->GetWorldCorners(c);
            const Vector2 low{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
            const Vector2 high{std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
            // Never squeezed into a corner: at least half the window wide, in the window's lower half.
            EXPECT_GE(high.x - low.x, size.x * 0.45f);
            EXPECT_LE(high.y, size.y * 0.5f);
            for (const ScreenBox& b : Buttons(o)) {
                const float w = std::min(high.x, b.high.x) - std::max(low.x, b.low.x);
                const float h = std::min(high.y, b.high.y) - std::max(low.y, b.low.y);
                EXPECT_FALSE(w > 1 && h > 1) << "under the captions: " << b.path;
            }
            UICaptionStrip::Hide();
            GameObject::Destroy(o);
            app->Step();
        }
    }
}

// Turned back, a screen is laid out exactly as its template says.
TEST_F(ScreenFitTest, TurningUprightAndBackRestoresTheLandscapeLayout) {
    app->Backend().screenSize = {1280, 720};
    GameObject* o = Instantiate("UIDialogSpellMap");
    ASSERT_NE(o, nullptr);
    app->Step(2);
    auto corners = [&] {
        std::vector<float> out;
        for (Button* b : o->GetComponentsInChildren<Button>()) {
            Vector3 c[4];
            b->gameObject()->rectTransform()->GetWorldCorners(c);
            out.insert(out.end(), {c[0].x, c[0].y, c[2].x, c[2].y});
        }
        return out;
    };
    const auto before = corners();
    app->Backend().screenSize = {720, 1280};
    app->Step(2);
    EXPECT_NE(corners(), before);
    app->Backend().screenSize = {1280, 720};
    app->Step(2);
    EXPECT_EQ(corners(), before);
}

TEST_F(ScreenFitTest, AnUprightWindowOverALandscapeOnlyScreenAsksToTurnThePhoneTakesTheTouchesAndLeadsBack) {
    app->Step(3);
    GameObject* panel = app->Find("GUITurnPhone(Clone)/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());  // landscape: hidden
    app->Backend().screenSize = {720, 1280};
    app->Step(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());  // the entry screen has an upright layout
    app->GetEngine().Scenes().LoadScene("SceneScienceAR");
    ASSERT_TRUE(app->StepUntil([&] { return app->GetEngine().Scenes().ActiveScene() == "SceneScienceAR"; }, 60));
    app->Step(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());  // so has the lesson menu
    GameObject* lesson = Instantiate("UILesson");
    ASSERT_NE(lesson, nullptr);
    app->Step(2);
    EXPECT_TRUE(panel->ActiveInHierarchy());  // a lesson has none
    Vector3 c[4];
    panel->rectTransform()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1);
    EXPECT_NEAR(c[0].y, 0, 1);
    EXPECT_NEAR(c[2].x, 720, 1);
    EXPECT_NEAR(c[2].y, 1280, 1);
    Graphic* hit = EventSystem::Hit({52, 1246});  // over the lesson's back button
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(panel->transform()));
    GameObject::Destroy(lesson);
    // A phone locked upright still gets out: the screen's back button closes what it covers.
    GameObject* menu = Instantiate("UILessonSecondaryMenu");
    ASSERT_NE(menu, nullptr);
    app->Step(2);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    ASSERT_TRUE(app->TapObject("GUITurnPhone(Clone)/Panel/ButtonBack"));
    app->Step(2);
    EXPECT_EQ(app->Find("UILessonSecondaryMenu(Clone)"), nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    app->Backend().screenSize = {1280, 720};
    app->Step(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

}  // namespace
}  // namespace globe::app
