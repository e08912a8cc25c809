#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/PointerHandler.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace globe::test {
namespace {

// A board under a canvas of 1920 x 1080 (one unit is one pixel; the canvas centre is at 960, 540):
//   U      a U-shaped region: x -150..150, y -150..150 around the map centre, with a notch
//          x -50..50, y -50..150 open at the top;
//   Ring   a square with a square hole and an island in the hole, touching the U's right side:
//          x 150..350, hole 180..320, island 235..265 (y alike around 0);
//   Ball   a circle of radius 50 at (-600, -300);
//   Zoom   a parent scaled by 2 at (600, 300) holding Inner (a box 40 x 20 at local (50, 0), offset
//          (10, 0): 80 x 40 around (720, 300)) and Oval (a circle of radius 10 at local (-50, 0) under a
//          further y scale of 3: radius 60 around (500, 300));
//   Piece  the dragged picture, a 40 x 40 trigger box, parked below everything.
constexpr const char* kBoard = R"({
  "name": "Board", "layer": "UI", "rect": {}, "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Map", "rect": { "sizeDelta": [800, 400] },
      "children": [
        { "name": "U", "rect": { "sizeDelta": [300, 300] },
          "components": [ { "type": "PolygonCollider2D",
            "points": [[-150, -150], [150, -150], [150, 150], [50, 150], [50, -50], [-50, -50],
                       [-50, 150], [-150, 150]] } ] },
        { "name": "Ring", "rect": { "anchoredPosition": [250, 0], "sizeDelta": [200, 200] },
          "components": [ { "type": "PolygonCollider2D", "paths": [
            [[-100, -100], [100, -100], [100, 100], [-100, 100]],
            [[-70, -70], [70, -70], [70, 70], [-70, 70]],
            [[-15, -15], [15, -15], [15, 15], [-15, 15]] ] } ] } ] },
    { "name": "Ball", "rect": { "anchoredPosition": [-600, -300] },
      "components": [ { "type": "CircleCollider2D", "radius": 50 } ] },
    { "name": "Zoom", "rect": { "anchoredPosition": [600, 300], "scale": [2, 2, 1] },
      "children": [
        { "name": "Inner", "rect": { "anchoredPosition": [50, 0] },
          "components": [ { "type": "BoxCollider2D", "size": [40, 20], "offset": [10, 0] } ] },
        { "name": "Oval", "rect": { "anchoredPosition": [-50, 0], "scale": [1, 3, 1] },
          "components": [ { "type": "CircleCollider2D", "radius": 10 } ] } ] },
    { "name": "Piece", "rect": { "anchoredPosition": [0, -450], "sizeDelta": [40, 40] },
      "components": [ { "type": "Image" },
                      { "type": "BoxCollider2D", "isTrigger": true, "size": [40, 40] } ] }
  ]
})";

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "Self+Other" for an enter and "Self-Other" for an exit; may act on an enter.
class Overlaps : public Component {
public:
    std::function<void(Overlaps& self, Collider2D& other)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        Journal().push_back(Name() + "+" + other.Name());
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Journal().push_back(Name() + "-" + other.Name()); }
};

// Follows the primary pointer while it is pressed and notes the release, as the map puzzle's picture.
class Follow : public Component, public PointerHandler {
public:
    void Update() override {
        if (Input::TouchCount() > 0)
            rectTransform()->SetAnchoredPosition(Input::GetTouch(0).position - Vector2{960, 540});
    }
    void OnPointerUp(const PointerEvent&) override { Journal().push_back("release"); }
};

using Lines = std::vector<std::string>;

// The board above in a headless app of its own, with a journal on the regions, the ball and the piece.
struct Board {
    Board() {
        content.Write("resources/Board.json", kBoard);
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        Instantiate("Board");
        for (const char* name : {"Map/U", "Map/Ring", "Ball", "Piece"})
            Object(name)->AddComponent<Overlaps>();
        app->Step();
        Journal().clear();
    }
    GameObject* Object(const std::string& path) { return app->Find("Board(Clone)/" + path); }
    void MovePiece(Vector2 position) { Object("Piece")->rectTransform()->SetAnchoredPosition(position); }
    // What one frame told, emptying the journal.
    Lines StepAndTake(int frames = 1) {
        app->Step(frames);
        Lines lines = Journal();
        Journal().clear();
        return lines;
    }
    static std::vector<std::string> NamesAt(Vector2 screenPoint) {
        std::vector<std::string> names;
        for (Collider2D* c : Physics2D::OverlapPoint(screenPoint)) names.push_back(c->Name());
        return names;
    }

    TempDir content{"globe-physics2d"};
    std::unique_ptr<TestApp> app;
};

class Physics2DTest : public ::testing::Test, public Board {};

TEST_F(Physics2DTest, PointsFallInsideShapesAsTheirObjectsArePlaced) {
    struct Case {
        const char* where;
        Vector2 point;  // screen pixels
        std::vector<std::string> inside;
    };
    const Case cases[] = {
        {"the U's left arm", {860, 600}, {"U"}},
        {"the U's notch", {960, 600}, {}},
        {"the U's bottom bar", {960, 440}, {"U"}},
        {"above the notch, outside the box", {960, 700}, {}},
        {"the ring", {1125, 540}, {"Ring"}},
        {"the ring's hole", {1170, 540}, {}},
        {"the island in the hole", {1210, 540}, {"Ring"}},
        {"the ball", {405, 240}, {"Ball"}},
        {"beside the ball, in its box", {400, 280}, {}},
        {"the scaled box", {1700, 855}, {"Inner"}},
        {"left of the scaled box", {1630, 840}, {}},
        {"above the scaled box", {1700, 865}, {}},
        {"the oval's top, stretched by the larger scale", {1460, 895}, {"Oval"}},
        {"above the oval", {1460, 905}, {}},
        {"the oval's side: it stays round", {1515, 840}, {"Oval"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(NamesAt(c.point), c.inside);
    }

    // The placed shape follows the object and the paths.
    auto* u = Object("Map/U")->GetComponent<PolygonCollider2D>();
    Object("Map")->rectTransform()->SetAnchoredPosition({0, -200});
    EXPECT_EQ(NamesAt({860, 600}), Lines{});
    EXPECT_EQ(NamesAt({860, 400}), Lines{"U"});
    u->SetPath(0, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    EXPECT_EQ(NamesAt({860, 400}), Lines{});
    EXPECT_EQ(NamesAt({960, 340}), Lines{"U"});
    EXPECT_EQ(u->Bounds(), Rect(950, 330, 20, 20));
    Object("Ball")->SetActive(false);
    EXPECT_EQ(NamesAt({405, 240}), Lines{});
}

TEST_F(Physics2DTest, ATriggerEntersAndLeavesRegionsByTheirExactShape) {
    struct Move {
        const char* what;
        Vector2 to;  // the piece's centre, from the canvas centre
        Lines told;
    };
    const Move moves[] = {
        {"into the U's notch, inside its box", {0, 60}, {}},
        {"onto the left arm", {-100, 60}, {"U+Piece", "Piece+U"}},
        {"along the arm", {-110, 0}, {}},
        {"half into the notch", {-50, 60}, {}},
        {"back into the notch", {0, 60}, {"U-Piece", "Piece-U"}},
        {"into the ring's hole", {292, 0}, {}},
        {"onto the island", {250, 0}, {"Ring+Piece", "Piece+Ring"}},
        {"away", {0, -450}, {"Ring-Piece", "Piece-Ring"}},
        // The U and the ring touch without a trigger: only the piece makes them speak.
        {"onto both at once, in order of enabling",
         {150, 0},
         {"U+Piece", "Piece+U", "Ring+Piece", "Piece+Ring"}},
        {"away from both", {0, -450}, {"U-Piece", "Piece-U", "Ring-Piece", "Piece-Ring"}},
        {"onto the ball", {-560, -300}, {"Ball+Piece", "Piece+Ball"}},
        {"off the ball, still in its box", {-535, -245}, {"Ball-Piece", "Piece-Ball"}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        MovePiece(m.to);
        EXPECT_EQ(StepAndTake(), m.told);
        EXPECT_EQ(StepAndTake(), Lines{});  // nothing more while nothing moves
    }
}

TEST(Physics2DCases, ALeavingSideIsReportedToTheOtherOnly) {
    struct Case {
        const char* what;
        std::function<void(Board&)> act;
        Lines told;
    };
    const Case cases[] = {
        {"the piece hidden", [](Board& t) { t.Object("Piece")->SetActive(false); }, {"U-Piece"}},
        {"the piece's collider disabled",
         [](Board& t) { t.Object("Piece")->GetComponent<Collider2D>()->SetEnabled(false); }, {"U-Piece"}},
        {"the piece destroyed", [](Board& t) { GameObject::Destroy(t.Object("Piece")); }, {"U-Piece"}},
        {"the piece destroyed at once", [](Board& t) { GameObject::DestroyImmediate(t.Object("Piece")); },
         {"U-Piece"}},
        {"the region's collider destroyed",
         [](Board& t) { GameObject::Destroy(t.Object("Map/U")->GetComponent<Collider2D>()); }, {"Piece-U"}},
        {"the map hidden", [](Board& t) { t.Object("Map")->SetActive(false); }, {"Piece-U"}},
        {"the board destroyed", [](Board& t) { GameObject::Destroy(t.app->Find("Board(Clone)")); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board t;
        t.MovePiece({-100, 60});
        ASSERT_EQ(t.StepAndTake(), (Lines{"U+Piece", "Piece+U"}));
        c.act(t);
        EXPECT_EQ(t.StepAndTake(3), c.told);
    }
}

TEST(Physics2DCases, HandlersMayDestroyOrHideDuringDelivery) {
    struct Case {
        const char* what;
        const char* handler;  // whose enter acts
        std::function<void(Overlaps& self, Collider2D& other)> act;
        Lines told;
    };
    const Case cases[] = {
        {"the piece destroys itself",
         "Piece",
         [](Overlaps& self, Collider2D&) { GameObject::Destroy(self.gameObject()); },
         // It hears of both regions, which hear of its going at the end of the frame.
         {"U+Piece", "Piece+U", "Ring+Piece", "Piece+Ring", "U-Piece", "Ring-Piece"}},
        {"the piece hides itself",
         "Piece",
         [](Overlaps& self, Collider2D&) { self.gameObject()->SetActive(false); },
         {"U+Piece", "Piece+U", "U-Piece"}},
        {"the U destroys the piece at once",
         "Map/U",
         [](Overlaps&, Collider2D& other) { GameObject::DestroyImmediate(other.gameObject()); },
         {"U+Piece", "U-Piece"}},
        {"the U hides the piece",
         "Map/U",
         [](Overlaps&, Collider2D& other) { other.gameObject()->SetActive(false); },
         {"U+Piece", "U-Piece"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board t;
        auto* handler = t.Object(c.handler)->GetComponent<Overlaps>();
        handler->onEnter = [act = c.act, done = false](Overlaps& self, Collider2D& other) mutable {
            if (!std::exchange(done, true)) act(self, other);
        };
        t.MovePiece({150, 0});  // on the U and the ring
        EXPECT_EQ(t.StepAndTake(3), c.told);
        EXPECT_EQ(Board::NamesAt({1100, 540}), Lines{"U"});  // the step goes on without the piece
    }
}

TEST_F(Physics2DTest, ADropIsJudgedByTheOverlapsOfTheFrameItHappensIn) {
    Object("Piece")->AddComponent<Follow>();
    Vector2 start = TestApp::ScreenCentre(Object("Piece"));
    app->TouchBegin(start);
    app->Step();
    app->TouchMove({860, 600});  // the piece follows in this frame's update, drawn there at its end
    EXPECT_EQ(StepAndTake(), Lines{});
    app->TouchEnd({860, 600});
    EXPECT_EQ(StepAndTake(), (Lines{"U+Piece", "Piece+U", "release"}));
}

TEST_F(Physics2DTest, TemplatesSetPointsAndListsOfPaths) {
    auto* ring = Object("Map/Ring")->GetComponent<PolygonCollider2D>();
    ASSERT_EQ(ring->PathCount(), 3);
    EXPECT_EQ(ring->GetPath(2), (std::vector<Vector2>{{-15, -15}, {15, -15}, {15, 15}, {-15, 15}}));
    EXPECT_EQ(Object("Map/U")->GetComponent<PolygonCollider2D>()->PathCount(), 1);
    EXPECT_EQ(Object("Piece")->GetComponent<Collider2D>()->isTrigger, true);

    std::string error;
    auto bad = Template::Parse(R"({ "name": "Bad", "components": [
        { "type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [1, 1]], [[0, 0], 5]] },
        { "type": "PolygonCollider2D", "points": [[0, 0], [1]] },
        { "type": "CircleCollider2D", "radius": [1] } ] })",
                               "Bad", &error);
    ASSERT_TRUE(bad) << error;
    auto problems = bad->Problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("expected [x, y], found 5"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("expected [x, y], found [1]"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("expected a number"), std::string::npos) << problems[2];
}

}  // namespace
}  // namespace globe::test
