// Every screen of the app at the window shapes people have: landscape from 4:3 to 21:9 shows every
// button of every scene and screen template inside the window and clear of the other buttons; a portrait
// window shows the "turn your phone" screen over everything.
#include "app/shell/GUITurnPhone.h"
#include "tests/support/TestApp.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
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

const char* const kScenes[] = {"SceneEnter", "SceneMainAR", "SceneScienceAR", "SceneSecondaryGeography"};

const char* const kScreens[] = {
    "GUISetting",        "GUIServerPrivacy",        "GUIAlertCancelOK",       "GUISetArTarget_CN",
    "GUISetArTarget_EN", "GuiPermissionRequest",    "GUIAlertScanning",       "UIDialogSpellMap",
    "UIDialogSpellMapGraphic", "UIDialogSMGameOver", "SGGUIChangeCatalogue",  "GUIDetailStandard",
    "GUIDetailImageText", "GUIDetailCountry",       "GUIDetailSolarTerm",     "GUIDetailConstellation",
    "GUIDetailWorldSection", "GUIDetailVR",         "GUIDetailWeather",       "GUIDetailQueryWeather",
    "GUIDetailQuestionsAnswers", "UILesson",        "UILessonSecondaryMenu",  "GUITakePhoto_CN",
    "GuiAlertTexture"};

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

TEST_F(ScreenFitTest, APortraitWindowAsksToTurnThePhoneAndTakesTheTouches) {
    app->Step(3);
    GameObject* panel = app->Find("GUITurnPhone(Clone)/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());  // landscape: hidden
    app->Backend().screenSize = {720, 1280};
    app->Step(2);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    Vector3 c[4];
    panel->rectTransform()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1);
    EXPECT_NEAR(c[0].y, 0, 1);
    EXPECT_NEAR(c[2].x, 720, 1);
    EXPECT_NEAR(c[2].y, 1280, 1);
    Graphic* hit = EventSystem::Hit({360, 400});  // over the entry screen's cards
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(panel->transform()));
    app->Backend().screenSize = {1280, 720};
    app->Step(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

}  // namespace
}  // namespace globe::app
