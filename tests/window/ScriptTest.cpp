// The program's script: its steps parse, bad lines are refused with their line number, a tap waits
// for its object to show before it gives up, a tapshown step presses only what a finger could reach, and
// a tapworld step does not press what stands in front of its object.
#include "app/main/Script.h"

#include "engine/core/Time.h"
#include "engine/physics/ColliderTap.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace globe {
namespace {

using test::TempDir;
using test::TestApp;
using test::TestAppOptions;

TEST(ScriptTest, ParsesEveryStep) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# a demo\nwait 1.5\ntap Canvas/Panel/Button OK\ntouch 10 20\ndrag 1 2 3 4 0.5\n"
                "pinch 960 540 200 400 1\nkey Escape\nkey Home\nscreenshot out/shot.png\nquit\n"
                "dragto 0.5 Strip/Piece | Map/Region\ntapshown 7\ntapworldshown 0 except Exit Quit\n",
                error))
        << error;
    EXPECT_EQ(s.StepCount(), 12u);
    EXPECT_FALSE(s.Finished());
}

TEST(ScriptTest, RefusesBadLinesWithTheirNumber) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.Parse("wait 1\nwait soon\n", error));
    EXPECT_EQ(error, "line 2: wait takes SECONDS");
    EXPECT_FALSE(s.Parse("key Hyper\n", error));
    EXPECT_EQ(error, "line 1: unknown key 'Hyper'");
    EXPECT_FALSE(s.Parse("drag 1 2 3\n", error));
    EXPECT_FALSE(s.Parse("fly 1\n", error));
    EXPECT_FALSE(s.Parse("touch 1 2 3\n", error));
    EXPECT_FALSE(s.Parse("dragto Strip/Piece | Map/Region\n", error));
    EXPECT_EQ(error, "line 1: dragto takes SECONDS FROM | TO");
    EXPECT_FALSE(s.Parse("dragto 1 Strip/Piece\n", error));
    for (const char* bad : {"tapshown\n", "tapshown -1\n", "tapshown two\n", "tapshown 1 but Exit\n",
                            "tapworldshown 1 except\n"})
        EXPECT_FALSE(s.Parse(bad, error)) << bad;
}

TEST(ScriptTest, TapShownPressesOnlyTheButtonsAFingerReaches) {
    TempDir content{"globe-script"};
    const auto button = [](const char* name, const char* extra) {
        return std::string(R"({ "name": ")") + name + R"(", "rect": { "sizeDelta": [200, 100])" + extra +
               R"( }, "components": [ { "type": "Image" }, { "type": "Button" } ] })";
    };
    content.Write("resources/Screen.json",
                  std::string(R"({ "name": "Screen", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas" } ],
                                   "children": [ )") +
                      button("A", R"(, "anchoredPosition": [-300, 0])") + ", " +
                      button("B", R"(, "anchoredPosition": [300, 0])") + ", " +
                      button("Off", R"(, "anchoredPosition": [5000, 0])") + ", " +
                      button("Exit", R"(, "anchoredPosition": [0, 300])") + ", " +
                      button("Covered", R"(, "anchoredPosition": [0, -300])") + ", " +
                      R"({ "name": "Cover", "rect": { "sizeDelta": [400, 200], "anchoredPosition": [0, -300] },
                           "components": [ { "type": "Image" } ] }, )" +
                      R"({ "name": "Dull", "rect": { "sizeDelta": [200, 100] },
                           "components": [ { "type": "Image" }, { "type": "Button", "interactable": false } ] } ] })");
    TestApp app(TestAppOptions{.content = content.Path(), .boot = false});
    Instantiate("Screen");
    std::map<std::string, int> clicks;
    for (const char* name : {"A", "B", "Off", "Exit", "Covered", "Dull"}) {
        GameObject* o = app.Find(std::string("Screen(Clone)/") + name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->onClick.Add([&clicks, name] { ++clicks[name]; });
    }

    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("tapshown 0 except Exit\ntapshown 1 except Exit\ntapshown 2 except Exit\n"
                             "tapshown 5 except Exit\n",
                             error))
        << error;
    for (int frame = 0; frame < 20 && !script.Finished(); ++frame) {
        script.BeforeFrame(Time::UnscaledTime());
        app.Step();
    }
    EXPECT_TRUE(script.Finished());
    // In path order A, B: the steps count round them, and nothing off screen, covered, dull or left out.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 2}, {"B", 2}}));
}

TEST(ScriptTest, ATapWaitsForItsObjectAWhileAndThenGoesOn) {
    TempDir content{"globe-script"};
    content.Write("resources/Screen.json", R"({
      "name": "Screen", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Late", "active": false, "rect": { "sizeDelta": [200, 100] },
                      "components": [ { "type": "Image" }, { "type": "Button" } ] } ] })");
    TestApp app(TestAppOptions{.content = content.Path(), .boot = false});
    Instantiate("Screen");
    GameObject* late = app.Find("Screen(Clone)/Late");
    ASSERT_NE(late, nullptr);
    int clicks = 0;
    late->GetComponent<Button>()->onClick.Add([&] { ++clicks; });

    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("tap Screen(Clone)/Late\ntap Screen(Clone)/Never\n", error)) << error;
    const auto run = [&](double seconds) {
        const double until = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < until && !script.Finished()) {
            script.BeforeFrame(Time::UnscaledTime());
            app.Step();
        }
    };
    run(2);  // the button is still hidden: the first tap waits
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(app.LogContains("no UI object"));
    late->SetActive(true);
    run(0.2);
    EXPECT_EQ(clicks, 1);
    run(4);  // the second tap's object never comes, so the script waits on it
    EXPECT_FALSE(script.Finished());
    run(2);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(app.LogContains("script line 2: no UI object Screen(Clone)/Never to tap"));
}

class Tapped : public Component, public ColliderTapHandler {
public:
    int taps = 0;
    void OnMouseUpAsButton() override { ++taps; }
};

// The globe's icons crowd and the camera moves: an icon another one covers for a moment is pressed once it
// is in sight, not at once on the one in front (which would open that one's view).
TEST(ScriptTest, ATapWorldWaitsWhileSomethingInFrontHidesItsObject) {
    TempDir content{"globe-script"};
    TestApp app(TestAppOptions{.content = content.Path(), .boot = false});
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -5});
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    const auto ball = [](const char* name, Vector3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<SphereCollider>();
        return o->AddComponent<Tapped>();
    };
    Tapped* icon = ball("Icon", {0, 0, 0});
    Tapped* front = ball("Front", {0, 0, -2});
    Tapped* away = ball("Away", {0, 0, 0});
    away->gameObject()->SetActive(false);
    app.Step();

    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("tapworld Away | Icon\ntapworld Icon\n", error)) << error;
    const auto run = [&](double seconds, const std::function<bool()>& until = [] { return false; }) {
        const double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end && !script.Finished() && !until()) {
            script.BeforeFrame(Time::UnscaledTime());
            app.Step();
        }
    };
    run(2);
    EXPECT_EQ(front->taps + icon->taps, 0);
    front->transform()->SetPosition({3, 0, -2});  // the one in front moves aside
    run(0.3, [&] { return icon->taps > 0; });
    EXPECT_EQ(icon->taps, 1);
    EXPECT_EQ(front->taps, 0);
    EXPECT_FALSE(app.LogContains("anyway"));

    // Hidden for longer than a tap waits, it is pressed all the same, and the step says so.
    front->transform()->SetPosition({0, 0, -2});
    run(4);
    EXPECT_EQ(front->taps, 0);
    run(2);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(front->taps, 1);
    EXPECT_EQ(icon->taps, 1);
    EXPECT_TRUE(app.LogContains("script line 2: tapping the hidden Icon anyway"));
}

}  // namespace
}  // namespace globe
