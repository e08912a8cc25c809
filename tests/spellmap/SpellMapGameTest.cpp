// The map puzzle played as a child plays it, on the built content pack: the China map dealt in order,
// pieces dragged onto their own region or a wrong one, maps switched and kept, the name said once, the
// hint, the clock and the game-over panel, taps on placed regions, and closing.
#include "app/content/sound/SoundSequence.h"
#include "app/spellmap/UIDialogSpellMap.h"
#include "app/spellmap/UISMBottomButton.h"
#include "app/spellmap/UISMLandArea.h"
#include "app/spellmap/UISMPointIcon.h"
#include "app/spellmap/UISMTimer.h"
#include "tests/support/TestApp.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

constexpr const char* kDialog = "UIDialogSpellMap(Clone)";

class SpellMapGameTest : public ::testing::Test {
protected:
    SpellMapGameTest() {
        app = std::make_unique<globe::test::TestApp>(globe::test::TestAppOptions{.frameTime = 0.05f, .boot = false});
        dialog = UIDialogSpellMap::Instance();
        app->Step(2);
    }

    // The pieces in the strip, in their order there.
    std::vector<std::string> Strip() const {
        std::vector<std::string> ids;
        for (Transform* t : dialog->RectBottom->Children())
            if (!t->gameObject()->MarkedForDestruction())
                if (auto* piece = t->gameObject()->GetComponent<UISMBottomButton>()) ids.push_back(piece->ID);
        return ids;
    }
    UISMLandArea* Region(const std::string& id) const {
        auto it = dialog->UISMLandAreas.find(id);
        return it == dialog->UISMLandAreas.end() ? nullptr : it->second.Get();
    }
    Vector2 PieceCentre(const std::string& id) const {
        auto it = dialog->UISMBottomButtons.find(id);
        return it == dialog->UISMBottomButtons.end() ? Vector2{-1, -1}
                                                      : globe::test::TestApp::ScreenCentre(it->second->gameObject());
    }
    // Where a region's heart (its deepest point) is on screen.
    Vector2 HeartOnScreen(const std::string& id) const {
        UISMLandArea* region = Region(id);
        const Vector2 heart = region->Heart();
        const Vector3 p = region->transform()->TransformPoint({heart.x, heart.y, 0});
        return {p.x, p.y};
    }
    // Presses a piece, drags it to `to` on screen and lets go; `seen` gets the regions the dragged
    // picture overlapped just before the release.
    void DragTo(const std::string& piece, Vector2 to, std::vector<std::string>* seen = nullptr) {
        const Vector2 from = PieceCentre(piece);
        app->TouchBegin(from);
        app->Step();
        for (int i = 1; i <= 6; ++i) {
            app->TouchMove(Vector2::Lerp(from, to, static_cast<float>(i) / 6));
            app->Step();
        }
        app->Step(2);  // the picture is drawn there and its overlaps counted
        if (seen)
            for (auto& area : dialog->mUISMPointIcon->UISMLandAreas)
                if (area) seen->push_back(area->ID);
        app->TouchEnd(to);
        app->Step(2);
    }
    // The same, to the heart of region `target`.
    void Drag(const std::string& piece, const std::string& target, std::vector<std::string>* seen = nullptr) {
        DragTo(piece, HeartOnScreen(target), seen);
    }
    bool Placed(const std::string& id) const { return Region(id) && Region(id)->IsComplete; }
    std::string ClockText() const { return dialog->GetComponentInChildren<UISMTimer>(true)->TextTime->text(); }

    std::unique_ptr<globe::test::TestApp> app;
    UIDialogSpellMap* dialog = nullptr;
};

TEST_F(SpellMapGameTest, OpensOnTheChinaMapWithEveryPieceInListOrderAndSizesTheStrip) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(UIDialogSpellMap::Instance(), dialog);  // one dialog
    EXPECT_EQ(dialog->CurrentMap(), "MapChina");
    EXPECT_EQ(Strip(), dialog->ChinaIDs);
    EXPECT_EQ(dialog->RectBottom->SizeDelta(), Vector2(7938, 212));
    for (auto [count, width] : {std::pair{0, 2648}, {11, 2648}, {12, 2878}, {34, 7938}}) {
        dialog->UpdateRectBottom(count);
        EXPECT_EQ(dialog->RectBottom->SizeDelta().x, width) << count;
    }
    for (const std::string& id : dialog->ChinaIDs) {
        ASSERT_NE(Region(id), nullptr) << id;
        EXPECT_FALSE(Region(id)->GOArea->ActiveSelf()) << id;
        EXPECT_FALSE(Region(id)->mButton->interactable) << id;
    }
}

TEST_F(SpellMapGameTest, ADropPlacesAPieceOnlyWhereItTouchesItsOwnRegion) {
    Drag("jilin", "xinjiang");  // far from home
    EXPECT_FALSE(Placed("jilin"));
    EXPECT_FALSE(Placed("xinjiang"));
    EXPECT_EQ(Strip().size(), 34u);
    EXPECT_FALSE(app->Find(std::string(kDialog) + "/Content/DragLayer/DragIcon")->ActiveSelf());

    // The finger on the border of Hebei and Beijing touches both: Hebei is placed, Beijing is not.
    std::vector<std::string> seen;
    const Vector2 border = Region("beijing")->GetComponent<PolygonCollider2D>()->GetPath(0)[0];
    const Vector3 onScreen = Region("beijing")->transform()->TransformPoint({border.x, border.y, 0});
    DragTo("hebei", {onScreen.x, onScreen.y}, &seen);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "beijing"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "hebei"), seen.end());
    EXPECT_FALSE(Placed("beijing"));
    EXPECT_TRUE(Placed("hebei"));
    EXPECT_TRUE(Region("hebei")->GOArea->ActiveSelf());
    EXPECT_TRUE(Region("hebei")->mButton->interactable);
    const auto strip = Strip();
    EXPECT_EQ(strip.size(), 33u);
    EXPECT_EQ(std::find(strip.begin(), strip.end(), "hebei"), strip.end());
    EXPECT_EQ(dialog->RectBottom->SizeDelta().x, 33 * 230 + 118);
}

TEST_F(SpellMapGameTest, APieceDroppedOnANeighbourStaysInTheStripAndOnItsOwnPlaceIsPlaced) {
    // Neighbours are regions whose shapes meet on the map.
    std::map<std::string, std::vector<std::string>> neighbours;
    for (const std::string& a : dialog->ChinaIDs)
        for (const std::string& b : dialog->ChinaIDs)
            if (a != b && Region(a)->GetComponent<Collider2D>()->Overlaps(*Region(b)->GetComponent<Collider2D>()))
                neighbours[a].push_back(b);
    ASSERT_GE(neighbours["hebei"].size(), 5u);  // Beijing, Tianjin, Shanxi, Shandong, Henan, Inner Mongolia...
    size_t left = dialog->ChinaIDs.size();
    for (const std::string& id : dialog->ChinaIDs) {
        // A region drawn without an outline can be placed nowhere; the content check reports it.
        if (Region(id)->GetComponent<PolygonCollider2D>()->PathCount() == 0) {
            --left;
            continue;
        }
        for (const std::string& other : neighbours[id]) {
            Drag(id, other);
            EXPECT_FALSE(Placed(id)) << id << " dropped on " << other;
            EXPECT_EQ(Strip().size(), left) << id << " dropped on " << other;
        }
        Drag(id, id);
        EXPECT_TRUE(Placed(id)) << id;
        EXPECT_EQ(Strip().size(), --left) << id;
    }
}

TEST_F(SpellMapGameTest, SwitchingMapsKeepsEachMapsPlacedRegions) {
    dialog->SetComplete("hebei");
    dialog->SetComplete("macao");
    GameObject* china = dialog->Maps["MapChina"].Get();
    dialog->InitGame("MapWorld");
    app->Step();
    EXPECT_EQ(Strip(), dialog->WorldIDs);
    EXPECT_FALSE(china->ActiveSelf());
    dialog->SetComplete("asia");
    dialog->InitGame("MapChina");
    app->Step();
    EXPECT_EQ(dialog->Maps["MapChina"].Get(), china);  // the same map, not a new one
    EXPECT_TRUE(china->ActiveSelf());
    EXPECT_FALSE(dialog->Maps["MapWorld"]->ActiveSelf());
    auto expected = dialog->ChinaIDs;
    std::erase(expected, "hebei");
    std::erase(expected, "macao");
    EXPECT_EQ(Strip(), expected);
    EXPECT_TRUE(Placed("hebei"));
    dialog->InitGame("MapWorld");
    app->Step();
    EXPECT_EQ(Strip().size(), 6u);
    EXPECT_TRUE(Placed("asia"));
}

TEST_F(SpellMapGameTest, APieceSaysItsNameWhenPressedButNotWhenPressedAgainInARow) {
    const Vector2 hebei = PieceCentre("hebei"), shanxi = PieceCentre("shanxi");
    const auto press = [&](Vector2 at) {
        app->TouchBegin(at);
        app->Step();
        const bool said = SoundSequence::Instance.Get() != nullptr;
        app->TouchEnd(at);
        app->Step();
        if (auto* s = SoundSequence::Instance.Get()) GameObject::Destroy(s->gameObject());
        app->Step();
        return said;
    };
    EXPECT_TRUE(press(hebei));
    EXPECT_FALSE(press(hebei));  // its ring shows it was the last one pressed
    EXPECT_TRUE(press(shanxi));
    EXPECT_TRUE(press(hebei));
    EXPECT_TRUE(dialog->UISMBottomButtons["hebei"]->GO_Circle->ActiveSelf());
    EXPECT_FALSE(dialog->UISMBottomButtons["shanxi"]->GO_Circle->ActiveSelf());
}

TEST_F(SpellMapGameTest, TheHintBlinksThePressedPiecesRegionUntilItIsPlaced) {
    GameObject* area = Region("henan")->GOArea.Get();
    dialog->GetOneHint();  // nothing pressed yet
    app->Step();
    EXPECT_FALSE(area->ActiveSelf());
    const Vector2 at = PieceCentre("henan");
    app->TouchBegin(at);
    app->Step();
    app->TouchEnd(at);
    app->Step();
    dialog->GetOneHint();
    // Frame by frame for 2.5 s: three blinks of about 0.3 s on and 0.3 s off, then hidden as it was.
    std::vector<std::pair<bool, int>> runs;  // shown or not, for how many frames
    for (int frame = 0; frame < 50; ++frame) {
        const bool on = area->ActiveSelf();
        if (runs.empty() || runs.back().first != on) runs.push_back({on, 0});
        ++runs.back().second;
        app->Step();
    }
    ASSERT_EQ(runs.size(), 6u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i % 2 == 0) << i;
        if (i < 5) {
            EXPECT_NEAR(runs[i].second, 6, 1) << i;  // 0.3 s at 0.05 s a frame
        }
    }

    dialog->SetComplete("henan");
    app->Step();
    dialog->GetOneHint();  // the pressed piece is placed: nothing more
    app->Advance(0.35f);
    EXPECT_TRUE(area->ActiveSelf());
}

TEST_F(SpellMapGameTest, TheClockRunsUntilBothMapsAreFinishedAndEachFinishShowsItsTime) {
    for (auto [seconds, text] : {std::pair{0.0f, "00:00:00"}, {9.99f, "00:00:09"}, {187.0f, "00:03:07"},
                                 {3725.5f, "01:02:05"}, {360000.0f, "100:00:00"}})
        EXPECT_EQ(UISMTimer::GetTime(seconds), text) << seconds;
    app->Advance(2.1f);
    EXPECT_EQ(ClockText(), "00:00:02");

    const auto finish = [&](const char* map, const std::vector<std::string>& ids) {
        dialog->InitGame(map);
        app->Step();
        for (const std::string& id : ids) dialog->SetComplete(id);
        const std::string finished = ClockText();
        app->Step();
        EXPECT_NE(app->Find("UIDialogSMGameOver(Clone)"), nullptr) << map;
        EXPECT_EQ(app->Find("UIDialogSMGameOver(Clone)/Panel/TextTime")->GetComponent<Text>()->text(), finished) << map;
        app->Advance(10);
        EXPECT_NE(app->Find("UIDialogSMGameOver(Clone)"), nullptr) << map;  // stays until closed
        EXPECT_TRUE(app->TapObject("UIDialogSMGameOver(Clone)/Panel/ButtonOK"));
        app->Step();
        EXPECT_EQ(app->Find("UIDialogSMGameOver(Clone)"), nullptr) << map;
    };
    finish("MapWorld", dialog->WorldIDs);
    ASSERT_NE(dialog->GetComponentInChildren<UISMTimer>(true), nullptr);  // a map is left: the clock goes on
    EXPECT_EQ(ClockText(), "00:00:12");
    dialog->SetComplete("asia");  // placing a piece of a finished map again shows nothing new
    app->Step();
    EXPECT_EQ(app->Find("UIDialogSMGameOver(Clone)"), nullptr);

    finish("MapChina", dialog->ChinaIDs);
    EXPECT_EQ(dialog->GetComponentInChildren<UISMTimer>(true), nullptr);  // both done: the clock stopped
}

TEST_F(SpellMapGameTest, SwitchingMapsHidesTheSidePanelOfTheOtherMap) {
    GameObject* panel = app->Find(std::string(kDialog) + "/Content/SidePanel");
    Drag("hebei", "xinjiang");
    app->Step(3);
    ASSERT_TRUE(panel->ActiveSelf());
    dialog->InitGame("MapWorld");
    app->Step(3);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SpellMapGameTest, OnlyPlacedRegionsAnswerATapAndEachWithinItsOwnShape) {
    GameObject* panel = app->Find(std::string(kDialog) + "/Content/SidePanel");
    const Vector2 beijing = globe::test::TestApp::ScreenCentre(Region("beijing")->gameObject());
    app->Tap(beijing);
    app->Step(2);
    EXPECT_FALSE(panel->ActiveSelf());  // not placed yet: no answer

    dialog->SetComplete("hebei");
    dialog->SetComplete("beijing");
    app->Step();
    app->Tap(beijing);  // Beijing lies inside Hebei's box: its own shape answers
    app->Step(3);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(app->Find(std::string(kDialog) + "/Content/SidePanel/TextName")->GetComponent<Text>()->text(), "北京市");
}

TEST_F(SpellMapGameTest, ClosingEndsTheGameAndTheNextOpeningStartsAfresh) {
    dialog->SetComplete("hebei");
    dialog->CloseUI();
    app->Step();
    EXPECT_EQ(app->Find(kDialog), nullptr);
    EXPECT_FALSE(UIDialogSpellMap::instance);
    dialog = UIDialogSpellMap::Instance();
    ASSERT_NE(dialog, nullptr);
    app->Step(2);
    EXPECT_EQ(Strip(), dialog->ChinaIDs);
    EXPECT_FALSE(Placed("hebei"));
}

}  // namespace
}  // namespace globe::app::test
