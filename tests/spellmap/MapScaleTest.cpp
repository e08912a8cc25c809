// Pan and zoom of the puzzle map: the bottom strip keeps its touches, pans stop at the edges, the zoom
// stops at its limits, and fingers moving together neither zoom nor pan.
#include "app/spellmap/UISMMapScale.h"
#include "tests/support/TestApp.h"

#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <memory>

namespace globe::app::test {
namespace {

using globe::test::TempDir;
using globe::test::TestApp;
using globe::test::TestAppOptions;

// The map area fills the screen, as in the game dialog; the map content is its child.
constexpr const char* kGame = R"({
  "name": "Game", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "MapArea", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "UISMMapScale", "myTransform": "MapArea/Maps" } ],
      "children": [ { "name": "Maps", "rect": { "sizeDelta": [1920, 1080] } } ] }
  ]
})";

// One axis unit of pointer movement, in pixels of a 1080-pixel-high screen: 20 units of map offset
// horizontally (speed 100 × 0.2) and 10 vertically (speed 50 × 0.2).
constexpr float kUnit = 1080.0f / 20;

class MapScaleTest : public ::testing::Test {
protected:
    void Start(Vector2 screen = {1920, 1080}) {
        app.reset();
        content.Write("resources/Game.json", kGame);
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        app->Backend().screenSize = screen;
        Instantiate("Game");
        app->Step();
        scale = app->Find("Game(Clone)/MapArea")->GetComponent<UISMMapScale>();
        maps = app->Find("Game(Clone)/MapArea/Maps")->rectTransform();
    }

    // One finger from `from`, moved by `by` in `steps` frames, then lifted.
    void Drag(Vector2 from, Vector2 by, int steps = 1) {
        app->TouchBegin(from);
        app->Step();
        for (int i = 1; i <= steps; ++i) {
            app->TouchMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            app->Step();
        }
        app->TouchEnd(from + by);
        app->Step();
    }

    // Two fingers at `a` and `b` (one frame to begin), each moved by its offset for one frame, then
    // both lifted.
    void TwoFingerStep(Vector2 a, Vector2 b, Vector2 byA, Vector2 byB) {
        app->TouchBegin(a, 0);
        app->TouchBegin(b, 1);
        app->Step();
        app->TouchMove(a + byA, 0);
        app->TouchMove(b + byB, 1);
        app->Step();
        app->TouchEnd(a + byA, 0);
        app->TouchEnd(b + byB, 1);
        app->Step(2);
    }

    TempDir content{"globe-spellmap"};
    std::unique_ptr<TestApp> app;
    UISMMapScale* scale = nullptr;
    RectTransform* maps = nullptr;
};

TEST_F(MapScaleTest, TheStripLineFollowsTheScreenShape) {
    struct Case {
        Vector2 screen;
        float line;
    };
    for (const Case& c : {Case{{1920, 1080}, -402.5f}, Case{{2048, 1536}, -590}, Case{{2400, 1080}, -290},
                         Case{{390, 844}, -1030.615f}, Case{{768, 1024}, -822}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Start(c.screen);
        EXPECT_NEAR(scale->ScreenBottonValue, c.line, 1e-3);
    }
}

TEST_F(MapScaleTest, AOneFingerDragPansTheMapUnlessItBeganOverTheStrip) {
    struct Case {
        float localY;  // where the touch begins, in the map area's space (its centre is 0)
        bool pans;
    };
    for (const Case& c : {Case{-400, true}, Case{-410, false}, Case{-530, false}, Case{300, true}}) {
        SCOPED_TRACE(c.localY);
        Start();
        // Moving up out of the strip does not lift the ban: it holds for the whole touch.
        Drag({960, 540 + c.localY}, {kUnit, kUnit}, 3);
        EXPECT_NEAR(scale->axialX, c.pans ? 20 : 0, 1e-3);
        EXPECT_NEAR(scale->axialY, c.pans ? 10 : 0, 1e-3);
        EXPECT_EQ(maps->AnchoredPosition().x, scale->axialX);
        EXPECT_EQ(maps->AnchoredPosition().y, scale->axialY);
        EXPECT_FALSE(scale->banControl);
    }
}

TEST_F(MapScaleTest, TheBanEndsWithTheTouchThatBeganInTheStripAlsoWhenTheTouchIsCancelled) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        Start();
        app->TouchBegin({960, 100});
        app->Step();
        app->TouchMove({960 + kUnit, 100});
        app->Step();
        EXPECT_TRUE(scale->banControl);
        Input::ReleaseTouch(0, {960 + kUnit, 100}, cancelled);
        app->Step(2);
        Drag({960, 540}, {kUnit, 0});
        EXPECT_FLOAT_EQ(scale->axialX, 20);
    }
}

TEST_F(MapScaleTest, PanOffsetsStopAtTheEdges) {
    struct Case {
        Vector2 by;
        Vector2 offset;
    };
    for (const Case& c : {Case{{1800, 1000}, {666.667f, 185.185f}}, Case{{40 * kUnit, 70 * kUnit}, {800, 600}},
                          Case{{60 * kUnit, -70 * kUnit}, {1000, -600}}, Case{{-60 * kUnit, 0}, {-1000, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        Start();
        Drag({960, 540}, c.by, 10);
        EXPECT_NEAR(scale->axialX, c.offset.x, 1e-2);
        EXPECT_NEAR(scale->axialY, c.offset.y, 1e-2);
    }
    // Once at an edge, moving back starts from the edge, not from where the finger overshot it.
    Drag({960, 540}, {-kUnit, 0});
    EXPECT_FLOAT_EQ(scale->axialX, -1000);
    Drag({960, 540}, {kUnit, 0});
    EXPECT_FLOAT_EQ(scale->axialX, -980);
}

TEST_F(MapScaleTest, TheZoomStopsAtItsLimitsAfterPassingThemOnce) {
    struct Case {
        float from;
        float spread;  // each finger moves this far outwards (negative: inwards)
        float first;   // after the first step, which may pass the limit
        float limit;   // after every later step the same way
    };
    for (const Case& c : {Case{3.99f, 2.5f, 4.01f, 4}, Case{0.81f, -2.5f, 0.79f, 0.8f}, Case{1, 10, 1.08f, 4}}) {
        SCOPED_TRACE(c.from);
        Start();
        scale->scaleValue = c.from;
        TwoFingerStep({800, 540}, {1120, 540}, {-c.spread, 0}, {c.spread, 0});
        EXPECT_NEAR(scale->scaleValue, c.first, 1e-4);
        EXPECT_FLOAT_EQ(maps->LocalScale().x, scale->scaleValue);
        EXPECT_FLOAT_EQ(maps->LocalScale().z, scale->scaleValue);
        for (int i = 0; i < 50; ++i) TwoFingerStep({800, 540}, {1120, 540}, {-c.spread, 0}, {c.spread, 0});
        EXPECT_EQ(scale->scaleValue, c.limit);
        EXPECT_EQ(scale->axialX, 0);  // a pinch does not pan
    }
}

TEST_F(MapScaleTest, AHeadlessPinchZoomsByTheDistanceTheFingersTravelled) {
    Start();
    app->Pinch({960, 540}, 200, 300, 0.5f);  // each finger 50 pixels: 100 × 0.004
    EXPECT_NEAR(scale->scaleValue, 1.4f, 1e-4);
    app->Pinch({960, 540}, 300, 200, 0.5f);
    EXPECT_NEAR(scale->scaleValue, 1.0f, 1e-4);
}

TEST_F(MapScaleTest, TwoFingersMovingTheSameWayChangeNeitherZoomNorOffset) {
    Start();
    for (Vector2 by : {Vector2{30, 20}, Vector2{-30, 20}, Vector2{0, -40}, Vector2{-25, -25}}) {
        SCOPED_TRACE(testing::Message() << by.x << "," << by.y);
        TwoFingerStep({700, 400}, {1200, 700}, by, by);
        EXPECT_EQ(scale->scaleValue, 1);
        EXPECT_EQ(scale->axialX, 0);
        EXPECT_EQ(scale->axialY, 0);
    }
}

TEST_F(MapScaleTest, LiftingTheFirstFingerOfAPinchDoesNotJumpTheMapToTheOther) {
    Start();
    app->TouchBegin({700, 540}, 0);
    app->TouchBegin({1200, 540}, 1);
    app->Step();
    app->TouchEnd({700, 540}, 0);
    app->Step();
    app->TouchMove({1200 + kUnit, 540}, 1);  // the remaining finger moves by one unit: 20 to the right
    app->Step();
    EXPECT_FLOAT_EQ(scale->axialX, 20);
    EXPECT_FLOAT_EQ(scale->axialY, 0);
}

}  // namespace
}  // namespace globe::app::test
