/*
 * Checks the table cache behind DataDefine: which calls read a file, which answer from memory, and
 * how the current category and language choose the file. A first read takes one frame, which
 * FinishIo steps through, while a cached answer is done as soon as it is asked for. Several tests
 * rewrite the files in between, so a repeated read would show both in its timing and in its text.
 */
#include "tests/content/ContentFixture.h"

#include "app/content/DataDefine.h"
#include "app/content/language/Language.h"

#include <filesystem>

namespace globe::app {
namespace {

class DataDefineTest : public ContentFixture {
protected:
    // The cache and the category are static and outlive a test, so they are cleared before and
    // after each one. The fixture's app is already built here, and SetLanguage runs with an engine
    // in place.
    void SetUp() override {
        DataDefine::pathData.clear();
        DataDefine::SortTemp.clear();
        Language::SetLanguage(LanguageType::CN);
        WriteAsset("Text_Terrain_CN.csv", "id,name\nM1,山\nM2,河\n");
        WriteAsset("Text_Terrain_EN.csv", "id,name\nM1,Mountain\nM2,River\n");
    }
    void TearDown() override {
        DataDefine::pathData.clear();
        DataDefine::SortTemp.clear();
    }
    // Changing the files shows whether a later call reads them again.
    void RewriteTables() {
        WriteAsset("Text_Terrain_CN.csv", "M1,changed\n");
        WriteAsset("Text_Terrain_EN.csv", "M1,changed\n");
    }
    // Column 1 holds the name; a failed task has no row, and gives a text that matches no expected
    // name.
    static std::string NameOf(const Task<ContentTable::Row>& row) {
        return row.Value() ? (*row.Value()).at(1) : "(failed)";
    }
};

TEST_F(DataDefineTest, OverlappingFirstLoadsBothSucceedWithOneEntry) {
    // Both calls start before the file is in, and the single frame that FinishIo steps must
    // complete them both.
    auto m1 = DataDefine::GetData("M1", "Text_Terrain_CN.csv");
    auto m2 = DataDefine::GetData("M2", "Text_Terrain_CN.csv");
    FinishIo(m1);
    ASSERT_TRUE(m2.Done());
    EXPECT_EQ(NameOf(m1), "山");
    EXPECT_EQ(NameOf(m2), "河");
    EXPECT_EQ(DataDefine::pathData.size(), 1u);
    auto file = DataDefine::GetFile("Text_Terrain_CN.csv");
    ASSERT_TRUE(file.Done());
    // Compares pointers, so GetFile has to hand out the very table in the cache and not an equal
    // copy.
    EXPECT_EQ(*file.Value(), DataDefine::pathData.at("Text_Terrain_CN.csv"));
}

TEST_F(DataDefineTest, AMissingIdFailsAndTheNextIdAnswersFromTheCache) {
    auto missing = DataDefine::GetData("M9", "Text_Terrain_CN.csv");
    FinishIo(missing);
    EXPECT_TRUE(missing.Failed());
    // The new file has no M2 row, so the right answer below can come only from the table cached by
    // the failed lookup.
    RewriteTables();
    auto found = DataDefine::GetData("M2", "Text_Terrain_CN.csv");
    ASSERT_TRUE(found.Done()) << "read the file again";
    EXPECT_EQ(NameOf(found), "河");
}

TEST_F(DataDefineTest, CurrentCategoryFollowsTheLanguageAndKeepsBothTables) {
    auto unset = DataDefine::GetData("M1");
    FinishIo(unset);
    EXPECT_TRUE(unset.Failed());  // "Text__CN.csv" does not exist

    // The file name is built from category and language: "Terrain" with CN gives
    // Text_Terrain_CN.csv. An empty category leaves the two underscores side by side.
    DataDefine::SortTemp = "Terrain";
    auto cn = DataDefine::GetData("M1");
    FinishIo(cn);
    Language::SetLanguage(LanguageType::EN);
    auto en = DataDefine::GetData("M1");
    FinishIo(en);
    EXPECT_EQ(NameOf(cn), "山");
    EXPECT_EQ(NameOf(en), "Mountain");

    RewriteTables();
    Language::SetLanguage(LanguageType::CN);
    auto again = DataDefine::GetData("M1");
    ASSERT_TRUE(again.Done());
    EXPECT_EQ(NameOf(again), "山");
    EXPECT_EQ(DataDefine::pathData.size(), 3u);  // the missing file is cached as empty too
    EXPECT_TRUE(DataDefine::pathData.at("Text__CN.csv")->Empty());
}

TEST_F(DataDefineTest, GetFileSharesOneTableAndGetSortKeysReadsEachTime) {
    auto first = DataDefine::GetFile("Text_Terrain_EN.csv");
    FinishIo(first);
    auto keys = DataDefine::GetSortKeys("Terrain_EN");
    FinishIo(keys);
    EXPECT_EQ(*keys.Value(), (std::vector<std::string>{"id", "M1", "M2"}));

    RewriteTables();
    auto second = DataDefine::GetFile("Text_Terrain_EN.csv");
    ASSERT_TRUE(second.Done());
    EXPECT_EQ(*second.Value(), *first.Value());
    EXPECT_EQ((*second.Value())->Size(), 3u);
    // The table is in the cache by now, yet this call still needs a frame and returns the new
    // file's single key.
    auto fresh = DataDefine::GetSortKeys("Terrain_EN");
    FinishIo(fresh);
    EXPECT_EQ(*fresh.Value(), (std::vector<std::string>{"M1"}));
}

}  // namespace
}  // namespace globe::app
