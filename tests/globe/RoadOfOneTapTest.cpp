/*
 * Drives one tap from choosing a category to an opened detail view, and back, on a small globe
 * built from inline templates. A button press picks the category and loads its set of icons, a
 * pushed tracker status shows the globe, and a tap at the screen centre hits an icon and opens a
 * view. A probe stands in for the real view, recording the requested id and keeping the callback
 * that gives the globe back. Tracker reports and most input take effect on the next step, so the
 * tests step the app before they check.
 */
#include "GlobeFixture.h"

#include "app/content/DataDefine.h"
#include "app/detail/GUIDetail.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GameConsole.h"
#include "app/globe/GUISceneMainAR.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"

#include <functional>
#include <vector>

namespace globe::app::test {

// A detail view that records what the factory handed it.
class ProbeDetail : public GUIDetail {
public:
    // Static because the view is made from a template and the tests hold no pointer to it. The ids
    // outlive a test, so the fixture clears them before each one.
    static inline std::vector<std::string> opened;
    static inline std::function<void()> close;

protected:
    // Builds nothing and does not call the callback, so the view counts as open until a test calls
    // close itself.
    void Create(GameObject*, const std::string& id, std::function<void()> c) override {
        opened.push_back(id);
        close = std::move(c);
    }
};

namespace {

using S = ar::TargetStatus;

class RoadOfOneTapTest : public GlobeTest {
protected:
    RoadOfOneTapTest() {
        // Root starts inactive and both highlight renderers start disabled, so a test that sees
        // them on knows the code under test did it. The boxes are 0.4 high around y 0.5 and -0.5,
        // so they span 0.3 to 0.7 and -0.7 to -0.3, with a gap at the middle.
        content.Write("resources/EarthConsole.json", R"({"name": "EarthConsole",
          "components": [{"type": "EarthConsole", "root": "Root", "data": "Root/Data", "GlobeMask": "Root/GlobeMask",
                          "GlobeMesh": "Root/GlobeMesh"}],
          "children": [{"name": "Root", "active": false, "children": [
            {"name": "GlobeMesh"}, {"name": "GlobeMask", "active": false},
            {"name": "Territory", "components": [{"type": "EarthModelTerritory",
                "MeshRendererEuropeHighLighting": "Root/Territory/EuropeCollider",
                "MeshRendererAsiaHighLighting": "Root/Territory/AsiaCollider"}],
             "children": [
               {"name": "EuropeCollider", "transform": {"position": [0, 0.5, 0]},
                "components": [{"type": "BoxCollider", "size": [1, 0.4, 0.2]}, {"type": "MeshRenderer", "enabled": false}]},
               {"name": "AsiaCollider", "transform": {"position": [0, -0.5, 0]},
                "components": [{"type": "BoxCollider", "size": [1, 0.4, 0.2]}, {"type": "MeshRenderer", "enabled": false}]}]},
            {"name": "Data"}]}]})");
        // Paris sits at the origin, on the line through the screen centre. Rome is 0.4 to the side
        // with a radius of 0.1, so a centre tap cannot reach it.
        content.Write("resources/EarthConsole_A.json", R"({"name": "EarthConsole_A", "children": [
            {"name": "Paris", "components": [{"type": "SphereCollider", "radius": 0.1}, {"type": "AddIconButton"}]},
            {"name": "Rome", "transform": {"position": [0.4, 0, 0]},
             "components": [{"type": "SphereCollider", "radius": 0.1}, {"type": "AddIconButton"}]}]})");
        content.Write("resources/EarthConsole_B.json", R"({"name": "EarthConsole_B", "children": [
            {"name": "Oslo", "components": [{"type": "SphereCollider", "radius": 0.1}, {"type": "AddIconButton"}]}]})");
        content.Write("resources/IconButtonDefault.json", R"({"name": "IconButtonDefault"})");
        // The probe takes the name of the fallback view's template, so an icon without a model of
        // its own ends up there.
        content.Write("resources/GUIDetailImageText.json", R"({"name": "GUIDetailImageText", "components": [{"type": "ProbeDetail"}]})");
        content.Write("resources/Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect",
                          "Button0": "GoSelect/A", "Button1": "GoSelect/B"}],
          "children": [{"name": "GoSelect", "rect": {}, "children": [
            {"name": "A", "rect": {}, "components": [{"type": "Button"}]},
            {"name": "B", "rect": {}, "components": [{"type": "Button"}]}]}]})");
        Restart();
        ProbeDetail::opened.clear();
        EarthConsole::Init();
        // The tag lets Camera::Main() find this camera, which the highlighting test moves.
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        eye->transform()->SetPosition({0, 0, -3});
        Instantiate("Screen");
        AddTarget("Globe");
        AddTarget("Logo", true);
        app->Step();
        // The not-found report after loading, which the targets swallow.
        tracker->PushStatus("Globe", S::NO_POSE);
        tracker->PushStatus("Logo", S::NO_POSE);
        app->Step();
    }
    // Presses the button directly instead of tapping the screen, then steps once so that the
    // choice has taken effect on return.
    void Choose(const char* category) {
        app->Find(std::string("Screen(Clone)/GoSelect/") + category)->GetComponent<Button>()->Press();
        app->Step();
    }
    // Also reaches inactive parts, such as Root before the globe is found. The path must exist, as
    // the result is used unchecked.
    GameObject* Part(const char* path) const { return EarthConsole::sole->transform()->Find(path)->gameObject(); }
    Vector2 Centre() const { return app->Backend().ScreenSize() / 2; }
};

TEST_F(RoadOfOneTapTest, ACategoryAFoundGlobeAndATapOnAnIconOpenItsView) {
    EXPECT_FALSE(Part("Root")->ActiveSelf());
    Choose("A");
    EXPECT_EQ(DataDefine::SortTemp, "A");
    EXPECT_FALSE(app->Find("GoSelect")->ActiveSelf());
    tracker->PushStatus("Globe", S::TRACKED);
    app->Step();
    EXPECT_TRUE(Part("Root")->ActiveSelf());
    EXPECT_TRUE(Part("Root/GlobeMask")->ActiveSelf());  // the printed globe shows through
    EXPECT_FALSE(Part("Root/GlobeMesh")->ActiveSelf());
    EXPECT_NE(app->Find("IconButtonDefault(Clone)"), nullptr);

    app->Tap(Centre());
    EXPECT_EQ(ProbeDetail::opened, std::vector<std::string>{"Paris"});
    EXPECT_FALSE(Part("Root/Data")->ActiveSelf());
    EXPECT_FALSE(GUISceneMainAR::sole->gameObject()->ActiveSelf());
    app->Tap(Centre());  // a view is open: nothing more
    EXPECT_EQ(ProbeDetail::opened.size(), 1u);
    // Closing runs the callback handed to the probe, which must bring back both the icons and the
    // main screen.
    ProbeDetail::close();
    EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
    EXPECT_TRUE(GUISceneMainAR::sole->gameObject()->ActiveSelf());
}

// A logo has no printed globe to show through, so the mesh is drawn. A found globe swaps the mesh
// for the mask, and its loss swaps them back without hiding Root.
TEST_F(RoadOfOneTapTest, ALogoShowsTheMeshAndALossKeepsTheGlobeWithItsMesh) {
    Choose("A");
    tracker->PushStatus("Logo", S::TRACKED);
    app->Step();
    EXPECT_TRUE(Part("Root/GlobeMesh")->ActiveSelf());
    EXPECT_FALSE(Part("Root/GlobeMask")->ActiveSelf());
    tracker->PushStatus("Logo", S::NO_POSE);
    app->Step();
    tracker->PushStatus("Globe", S::TRACKED);
    app->Step();
    EXPECT_TRUE(Part("Root/GlobeMask")->ActiveSelf());
    tracker->PushStatus("Globe", S::NO_POSE);
    app->Step();
    EXPECT_TRUE(Part("Root")->ActiveSelf());
    EXPECT_TRUE(Part("Root/GlobeMesh")->ActiveSelf());
    EXPECT_FALSE(Part("Root/GlobeMask")->ActiveSelf());
}

TEST_F(RoadOfOneTapTest, CategoriesAThenBThenAAgainReuseTheFirstModelSet) {
    Choose("A");
    GameObject* setA = app->Find("EarthConsole_A(Clone)");
    ASSERT_NE(setA, nullptr);
    // Choosing a category hid the panel, so it is opened again by hand before the next choice.
    app->Find("GoSelect")->SetActive(true);
    Choose("B");
    EXPECT_FALSE(setA->ActiveSelf());
    app->Find("GoSelect")->SetActive(true);
    Choose("A");
    // Three choices but two sets: the second A finds the first one again, and the same pointer
    // proves it was not rebuilt.
    EXPECT_EQ(EarthConsole::sole->GlobeModelSort.size(), 2u);
    EXPECT_EQ(app->Find("EarthConsole_A(Clone)"), setA);
    EXPECT_TRUE(setA->ActiveSelf());
    EXPECT_FALSE(app->Find("EarthConsole_B(Clone)")->ActiveSelf());
}

// Both clicks arrive before the app steps, so the first must already block the second.
TEST_F(RoadOfOneTapTest, TwoTapsInOneFrameOpenOneView) {
    Choose("A");
    tracker->PushStatus("Globe", S::TRACKED);
    app->Step();
    GameConsole::OnModelButtonClick("Paris");
    GameConsole::OnModelButtonClick("Rome");
    app->Step();
    EXPECT_EQ(ProbeDetail::opened, std::vector<std::string>{"Paris"});
}

TEST_F(RoadOfOneTapTest, AnIconWhoseViewCannotOpenLeavesTheGlobeAndTheScreenAsTheyWere) {
    Choose("A");
    tracker->PushStatus("Globe", S::TRACKED);
    app->Step();
    DataDefine::SortTemp = "Weather";  // a category whose fallback view has no template here
    app->Tap(Centre());
    EXPECT_TRUE(ProbeDetail::opened.empty());
    EXPECT_TRUE(app->LogContains("the view template GUIDetailWeather"));
    EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
    EXPECT_TRUE(GUISceneMainAR::sole->gameObject()->ActiveSelf());
    // And the globe still opens views once one can be made.
    DataDefine::SortTemp = "A";
    app->Tap(Centre());
    EXPECT_EQ(ProbeDetail::opened, std::vector<std::string>{"Paris"});
}

TEST_F(RoadOfOneTapTest, TheContinentUnderTheScreenCentreAloneIsHighlighted) {
    Choose("A");
    tracker->PushStatus("Globe", S::TRACKED);
    app->Step();
    auto* eye = Camera::Main()->transform();
    auto lit = [&](const char* name) { return Part(name)->GetComponent<MeshRenderer>()->Enabled(); };
    struct Case {
        Vector3 position;
        bool europe, asia;
    };
    // The view line runs level from the camera. At y 0.5 it meets Europe's box, at y -0.5 Asia's,
    // and at x 3 it passes both, as they reach only from -0.5 to 0.5 in x. The last case also
    // proves that a highlight goes out again.
    const Case cases[] = {{{0, 0.5f, -3}, true, false}, {{0, -0.5f, -3}, false, true}, {{3, 0, -3}, false, false}};
    for (const auto& c : cases) {
        eye->SetPosition(c.position);
        app->Step();
        EXPECT_EQ(lit("Root/Territory/EuropeCollider"), c.europe);
        EXPECT_EQ(lit("Root/Territory/AsiaCollider"), c.asia);
    }
}

}  // namespace
// Registers the type under the name that the view template above gives in its component list.
GLOBE_COMPONENT(ProbeDetail);

}  // namespace globe::app::test
