// The catalogue screen: the catalogue last chosen, the chooser, the thematic and edition layouts, folding,
// entries that open content pages, and content errors.
#include "tests/textbook/TextbookFixture.h"

#include "app/textbook/ItemCatalogue.h"
#include "app/textbook/ItemCatalogueBook.h"
#include "app/textbook/ItemCatalogueChapter.h"
#include "app/textbook/ItemCatalogueSection.h"
#include "app/textbook/SGGUIChangeCatalogue.h"
#include "app/textbook/UICatalogueMain.h"
#include "app/textbook/UICatalogueTextbook.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Toggle.h"

namespace globe::app::test {
namespace {

// Covers the catalogue screen on small CSV files: which view the stored CatalogueType brings up,
// how the thematic and edition views are laid out, and what tapping their entries opens. The
// edition layout, folding and entry tests run on this fixture, which has already switched to the
// edition view; the others start from the plain base fixture. Edition, book, chapter and section
// are looked up from the scene on each call, each through its parent's child list. Tests that need
// a particular catalogue store CatalogueType first and then restart, because the stored value
// takes effect when the scene loads.
class EditionTest : public TextbookTest {
protected:
    // The first start shows the thematic view, so toggle 1 has to be chosen before the lookups
    // below can find an edition view.
    void SetUp() override {
        Start();
        Choose(1);
    }
    // Gives null while the thematic view is up. Book, Chapter and Section dereference the result
    // unchecked, so they are for use only while the edition view exists.
    UICatalogueTextbook* Edition() const {
        GameObject* o = app->Find(std::string(Screen) + "/Body/UICatalogueTextbook(Clone)");
        return o ? o->GetComponent<UICatalogueTextbook>() : nullptr;
    }
    // An index past the end throws from at() and fails the test there, while a child of another
    // type comes back as null.
    ItemCatalogueBook* Book(size_t i) const { return dynamic_cast<ItemCatalogueBook*>(Edition()->child.at(i).Get()); }
    ItemCatalogueChapter* Chapter(size_t book, size_t i) const {
        return dynamic_cast<ItemCatalogueChapter*>(Book(book)->child.at(i).Get());
    }
    ItemCatalogueSection* Section(size_t book, size_t chapter, size_t i) const {
        return dynamic_cast<ItemCatalogueSection*>(Chapter(book, chapter)->child.at(i).Get());
    }
    static Vector2 At(Component* c) { return c->rectTransform()->AnchoredPosition(); }
};

// Follows one choice through its whole life: the default view with nothing stored, the switch,
// then a new engine that reads the stored value.
TEST_F(TextbookTest, TheFirstStartShowsTheThematicCatalogueAndAChosenEditionIsStoredForTheNextStart) {
    Start();
    // Showing the default must not write the key; only a choice made by the user does.
    EXPECT_FALSE(PlayerPrefs::HasKey("CatalogueType"));
    EXPECT_TRUE(Shown(std::string(Screen) + "/Body/UICatalogueMain(Clone)"));
    EXPECT_EQ(TextOf(View() + "/Viewport/Content/Heading0/Text"), "地球和地图");
    EXPECT_EQ(TextOf(View() + "/Viewport/Content/Heading1/Text"), "陆地和海洋");
    // Counts the item rows under each heading of kMainCatalogue: Earth_1 and Earth_2 under the
    // first, Land_1 alone under the second.
    EXPECT_EQ(app->Find(View() + "/Viewport/Content/Items0")->transform()->ChildCount(), 2);
    EXPECT_EQ(app->Find(View() + "/Viewport/Content/Items1")->transform()->ChildCount(), 1);
    EXPECT_EQ(tracker->starts, 0);

    Choose(1);
    EXPECT_EQ(PlayerPrefs::GetInt("CatalogueType", -1), 1);
    // A new choice closes the chooser by itself and replaces the thematic view, so from here
    // View() resolves to the edition path.
    EXPECT_EQ(SGGUIChangeCatalogue::instance.Get(), nullptr);
    EXPECT_EQ(app->Find(std::string(Screen) + "/Body/UICatalogueMain(Clone)"), nullptr);
    EXPECT_EQ(TextOf(View() + "/Viewport/Content/ItemCatalogueBook(Clone)/Header/TextVersion"), "人教版");

    Restart();
    EXPECT_EQ(CatalogueScreen()->catalogue(), Catalogue::Renjiao);
    EXPECT_TRUE(Shown(std::string(Screen) + "/Body/UICatalogueTextbook(Clone)"));
    EXPECT_EQ(TextOf(View() + "/Viewport/Content/ItemCatalogueBook(Clone)/Header/TextTitle"), "七年级上册");
}

// Runs with the thematic catalogue, an edition, and a stored number that has no toggle and no
// file.
TEST_F(TextbookTest, TheChooserShowsTheCurrentCatalogueAndClosingItOrTappingThatOneChangesNothing) {
    struct Case {
        int stored;
        int on;  // the toggle shown on; -1 for none
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, -1}}) {
        SCOPED_TRACE(c.stored);
        Start();
        // Written once an engine is running and before the restart, which keeps stored settings,
        // so the reloaded scene reads this value.
        PlayerPrefs::SetInt("CatalogueType", c.stored);
        Restart();
        ASSERT_TRUE(app->TapObject(std::string(Screen) + "/Header/ButtonChangeCatalogue"));
        app->Step();
        auto* chooser = SGGUIChangeCatalogue::instance.Get();
        ASSERT_NE(chooser, nullptr);
        for (int k = 0; k < 5; ++k) {
            const std::string toggle = "SGGUIChangeCatalogue(Clone)/Panel/Toggle" + std::to_string(k);
            // With c.on at -1 the comparison is false for each k, so the stored 7 expects all five
            // toggles off.
            EXPECT_EQ(app->Find(toggle)->GetComponent<Toggle>()->IsOn(), k == c.on);
            GameObject* dot = app->Find(toggle + "/Check/Dot");
            EXPECT_EQ(dot && dot->ActiveInHierarchy(), k == c.on);  // the mark the user sees
        }
        // Skipped for the stored 7, where no toggle is on to be tapped.
        if (c.on >= 0) {
            ASSERT_TRUE(app->TapObject("SGGUIChangeCatalogue(Clone)/Panel/Toggle" + std::to_string(c.on)));
            app->Step();
            EXPECT_NE(SGGUIChangeCatalogue::instance.Get(), nullptr);  // the one already on: nothing
        }
        ASSERT_TRUE(app->TapObject("SGGUIChangeCatalogue(Clone)/Panel/ButtonClose"));
        app->Step();
        EXPECT_EQ(app->Find("SGGUIChangeCatalogue(Clone)"), nullptr);
        // The stored number must survive as it was, including 7, which is not replaced by a
        // default.
        EXPECT_EQ(PlayerPrefs::GetInt("CatalogueType", -1), c.stored);
        if (c.stored == 7) {  // no such file: an empty edition view
            EXPECT_EQ(CatalogueScreen()->catalogue(), static_cast<Catalogue>(7));
            // With no thematic view in the scene View() names the edition view, so this shows that
            // the view itself was created although it has no rows.
            ASSERT_NE(app->Find(View()), nullptr);
            EXPECT_EQ(app->Find(View() + "/Viewport/Content")->transform()->ChildCount(), 0);
        }
    }
}

// Checks the stacking against hand-computed positions, then again after a row is added, then with
// lists of different length.
TEST_F(TextbookTest, TheThematicLayoutStacksHeadingsAndContainersAndATemplateWithUnevenListsIsLeftUnarranged) {
    Start();
    // The stacking runs after a short delay, so positions are read only once 0.2 s have passed.
    app->Advance(0.2f);
    auto* view = app->Find(View())->GetComponent<UICatalogueMain>();
    ASSERT_NE(view, nullptr);
    // Heading rows 80 high, 16 to their items, 40 after them; item rows 84 with 14 between.
    const float items0 = 2 * 84 + 14, items1 = 84;
    // Positions go down from zero. The first heading sits at -40 and its items 80 + 16 = 96 lower
    // at -136; two rows take 182, so the second heading is at -136 - 182 - 40 = -358 and its items
    // at -454.
    EXPECT_FLOAT_EQ(view->titleRect[0]->AnchoredPosition().y, -40);
    EXPECT_FLOAT_EQ(view->parent[0]->AnchoredPosition().y, -40 - 96);
    EXPECT_FLOAT_EQ(view->titleRect[1]->AnchoredPosition().y, -40 - 96 - items0 - 40);
    EXPECT_FLOAT_EQ(view->parent[1]->AnchoredPosition().y, -40 - 96 - items0 - 40 - 96);
    EXPECT_FLOAT_EQ(view->titleRect[0]->AnchoredPosition().x, view->titleRectX);
    // Six slots, two used: the empty ones stack at 96 + 40 each.
    const float end = -40 - 2 * 96 - items0 - items1 - 2 * 40 - 4 * (96 + 40);
    // Six slots of 136 make 816, the items add 182 + 84 = 266, and the starting 40 brings the
    // content height to 1122.
    EXPECT_FLOAT_EQ(view->content->Size().y, -40 - end + 40);

    // A row added just before the stacking (a slow frame lets the delay end before the containers have
    // fitted themselves again) is counted all the same.
    ItemCatalogue::Add({"1_9", "新的条目"}, Catalogue::Main, view->parent[0].Get(), nullptr);
    // Called directly with no frame in between, so the containers have had no chance to refit.
    // Three rows take 3 * 84 + 2 * 14 = 280, which puts the second heading at -456.
    view->UpdateUI();
    EXPECT_FLOAT_EQ(view->titleRect[1]->AnchoredPosition().y, -40 - 96 - (items0 + 14 + 84) - 40);

    // Leaves one container fewer than there are headings, the mismatch that UpdateUI must detect.
    view->parent.pop_back();
    const Vector2 before = view->titleRect[1]->AnchoredPosition();
    // Moves the heading off its place as a marker: a UpdateUI that still stacked would put it back
    // at the saved position, so a differing position proves that it left the rows alone.
    view->titleRect[1]->SetAnchoredPosition({0, 0});
    view->UpdateUI();
    EXPECT_TRUE(app->LogContains("标题和内容数量不一致"));
    EXPECT_NE(view->titleRect[1]->AnchoredPosition(), before);
}

// Checks positions from the inside out: chapters within a book, books within the view, then the
// height of the whole scroll content.
TEST_F(EditionTest, BooksLayTheirChaptersOutInTwoColumnsAndTakeAtLeast690) {
    ASSERT_EQ(Edition()->child.size(), 2u);
    // Book A: one chapter, in the left column; its height is the floor of 690.
    EXPECT_EQ(Book(0)->child.size(), 1u);
    EXPECT_FLOAT_EQ(At(Chapter(0, 0)).x, 0);
    EXPECT_FLOAT_EQ(At(Chapter(0, 0)).y, 0);
    EXPECT_FLOAT_EQ(Book(0)->GetHeight(), 690);
    EXPECT_FLOAT_EQ(At(Book(0)).y, -100);
    // The second book starts below the first one's floored height, at -(100 + 690) = -790, and not
    // below its smaller real content.
    EXPECT_FLOAT_EQ(At(Book(1)).y, -(100 + 690));
    // Book B: chapters 0 and 1 share a row (1 at x = 600), chapter 2 sits alone in the next one.
    ASSERT_EQ(Book(1)->child.size(), 3u);
    // Chapter heights depend on their section counts, so they are read from the view and the row
    // positions are derived from them.
    const float h0 = Chapter(1, 0)->GetHeight(), h1 = Chapter(1, 1)->GetHeight();
    EXPECT_GT(h1, h0);  // one section against two
    EXPECT_EQ(At(Chapter(1, 0)), (Vector2{0, 0}));
    EXPECT_EQ(At(Chapter(1, 1)), (Vector2{600, 0}));
    // The next row starts below the taller chapter of the row above. Using h0 here would let
    // chapter 2 overlap chapter 1.
    EXPECT_EQ(At(Chapter(1, 2)), (Vector2{0, -h1}));
    // areaHeight is the two row heights plus 120, before the floor of 690 is applied; the content
    // height below applies that floor with max.
    EXPECT_FLOAT_EQ(Book(1)->uiSetRectHeight->areaHeight, h1 + Chapter(1, 2)->GetHeight() + 120);
    EXPECT_EQ(TextOf(View() + "/Viewport/Content/ItemCatalogueBook(Clone)/Chapters/ItemCatalogueChapter(Clone)/TextTitle"), "第一章 地球和地图");
    EXPECT_EQ(Chapter(0, 0)->text->text(), "2节");
    // The CSV holds only the bare title; the section number in front is added for display.
    EXPECT_EQ(Section(0, 0, 1)->textTitle->text(), "第2节 地球的运动");
    EXPECT_FLOAT_EQ(Edition()->childNode->SizeDelta().y, 100 + 690 + std::max(690.0f, Book(1)->uiSetRectHeight->areaHeight));
}

// Measures positions before unfolding, after it and after folding again, on a section with two
// titles and the one below it.
TEST_F(EditionTest, UnfoldingASectionPushesEverythingBelowItDownAcrossBooksAndFoldingRestoresIt) {
    ItemCatalogueSection* folding = Section(0, 0, 0);
    ItemCatalogueSection* below = Section(0, 0, 1);
    ASSERT_EQ(folding->child.size(), 2u);
    EXPECT_TRUE(folding->goArrowRight->ActiveSelf());
    EXPECT_FALSE(folding->goArrowDown->ActiveSelf());
    for (auto& t : folding->child) EXPECT_FALSE(t.object->gameObject()->ActiveSelf());
    // Make book A taller than its floor so that unfolding moves book B too.
    for (auto* s : {folding, below}) s->uiSetRectHeight->height = 300;
    // Lays the view out again with the new heights so that the baseline below already includes
    // them.
    Edition()->UpdateUI();
    const float belowY = At(below).y, bookB = At(Book(1)).y, size = Edition()->childNode->SizeDelta().y;

    folding->button->Press();
    app->Step();
    // Each title row adds 64, so the two titles of A_1_1 push everything below by 128.
    const float titles = 2 * 64;
    EXPECT_TRUE(folding->unfolded);
    EXPECT_FALSE(folding->goArrowRight->ActiveSelf());
    EXPECT_TRUE(folding->goArrowDown->ActiveSelf());
    for (auto& t : folding->child) EXPECT_TRUE(t.object->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(At(below).y, belowY - titles);
    // Book B moves by the full 128 only because book A is already above its floor; below it, the
    // floor would absorb part of the growth.
    EXPECT_FLOAT_EQ(At(Book(1)).y, bookB - titles);
    EXPECT_FLOAT_EQ(Edition()->childNode->SizeDelta().y, size + titles);

    folding->button->Press();
    app->Step();
    EXPECT_FLOAT_EQ(At(below).y, belowY);
    EXPECT_FLOAT_EQ(At(Book(1)).y, bookB);
    EXPECT_FALSE(folding->child[0].object->gameObject()->ActiveSelf());
}

// Covers the two edition entries that carry content: a section without titles, and a title inside
// a section.
TEST_F(EditionTest, EntriesWithContentOpenTheirPageAndTheScreenComesBackWhenItCloses) {
    // A section without titles shows no marker and opens its own row.
    ItemCatalogueSection* direct = Section(0, 0, 1);
    EXPECT_FALSE(direct->goArrowRight->ActiveSelf());
    EXPECT_FALSE(direct->goArrowDown->ActiveSelf());
    direct->button->Press();
    app->Step(6);
    ASSERT_NE(Content(), nullptr);
    // The page receives the whole CSV row of id, title and content ids, not just the ids.
    EXPECT_EQ(Content()->data, (std::vector<std::string>{"A_1_2", "地球的运动", "Wide&Tall"}));
    EXPECT_EQ(Content()->catalogue, Catalogue::Renjiao);
    EXPECT_EQ(PageText("Header/TextTitle2"), "地球的运动");
    // The catalogue screen is switched off while the page is open, not destroyed, so closing the
    // page can switch the same object on again.
    EXPECT_FALSE(app->Find(Screen)->ActiveSelf());
    ASSERT_TRUE(app->TapObject(std::string(Page) + "/Header/ButtonClose"));
    app->Step();
    EXPECT_EQ(app->Find(Page), nullptr);
    EXPECT_TRUE(app->Find(Screen)->ActiveSelf());

    // A title, once its section is unfolded.
    Section(0, 0, 0)->SetClick();
    app->Step();
    // The path names clones that occur several times. The first match is the first title of the
    // first section, A_1_1_a, whose content is Shape.
    ASSERT_TRUE(app->TapObject(View() + "/Viewport/Content/ItemCatalogueBook(Clone)/Chapters/ItemCatalogueChapter(Clone)/Sections/"
                                        "ItemCatalogueSection(Clone)/Titles/ItemCatalogueTitle(Clone)"));
    app->Step(6);
    ASSERT_NE(Content(), nullptr);
    EXPECT_EQ(Content()->indexes, std::vector<std::string>{"Shape"});
}

TEST_F(TextbookTest, ThematicItemsOpenTheirOwnRowAndHeadingsOpenNothing) {
    Start();
    // A heading carries no Button at all, so there is nothing on it that could open a page.
    EXPECT_EQ(app->Find(View() + "/Viewport/Content/Heading0")->GetComponent<Button>(), nullptr);
    ASSERT_TRUE(app->TapObject(View() + "/Viewport/Content/Items1/ItemCatalogueMain(Clone)"));
    app->Step(6);
    ASSERT_NE(Content(), nullptr);
    EXPECT_EQ(Content()->data, (std::vector<std::string>{"Land_1", "大洲和大洋", "Square"}));
    EXPECT_EQ(Content()->catalogue, Catalogue::Main);
}

// Each case puts one bad row among good ones and checks that building stops there: rows before it
// stay, and valid rows after it are not built either.
TEST_F(TextbookTest, AContentErrorStopsTheBuildingAtItsRowAndKeepsWhatWasBuilt) {
    struct Case {
        const char* name;
        const char* file;
        int catalogue;
        size_t books, chaptersOfLast;  // edition: what was built
        int items0;                    // thematic: items under the first heading
    };
    // In the first case A_13 is refused, so A_2 and book B are missing too. In the second, A_1_x
    // ends the building before A_1_2. In the last, H1_1 is built, but the seventh heading exceeds
    // the six slots.
    const Case cases[] = {
        {"chapter 13", "id,t\nA,书一\nA_1,章一\nA_1_1,节,X\nA_13,坏章\nA_2,章二\nB,书二\n", 1, 1, 1, 0},
        {"section x", "id,t\nA,书一\nA_1,章一\nA_1_1,节,X\nA_1_x,坏节,X\nA_1_2,节二,X\nA_2,章二\nB,书二\n", 1, 1, 1, 0},
        {"item above the first heading", "id,t\nLoose_1,无主,X\nEarth,地球\nEarth_1,形状,X\n", 0, 0, 0, 0},
        {"seven headings", "id,t\nH1,一\nH1_1,a,X\nH2,二\nH3,三\nH4,四\nH5,五\nH6,六\nH7,七\nH7_1,b,X\n", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad file replaces the fixture's own before Start, so the new engine finds it on
        // disk.
        Asset(c.catalogue ? "Data_SG_Catalogue_Renjiao_CN.csv" : "Data_SG_Catalogue_Main_CN.csv", c.file);
        Start();
        PlayerPrefs::SetInt("CatalogueType", c.catalogue);
        Restart();
        app->Advance(0.2f);
        EXPECT_TRUE(app->LogContains("catalogue"));
        if (c.catalogue) {
            auto* edition = app->Find(View())->GetComponent<UICatalogueTextbook>();
            // Stops the test on a wrong count, since the lines below index the first book and its
            // first chapter.
            ASSERT_EQ(edition->child.size(), c.books);
            auto* book = dynamic_cast<ItemCatalogueBook*>(edition->child[0].Get());
            EXPECT_EQ(book->child.size(), c.chaptersOfLast);
            auto* chapter = dynamic_cast<ItemCatalogueChapter*>(book->child[0].Get());
            EXPECT_EQ(chapter->child.size(), 1u);  // the section before the bad row
        } else {
            EXPECT_EQ(app->Find(View() + "/Viewport/Content/Items0")->transform()->ChildCount(), c.items0);
        }
    }
}

}  // namespace
}  // namespace globe::app::test
