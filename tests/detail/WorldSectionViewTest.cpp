// The world-region view: the region's map and texts in the UI language, narrated once, and closing with
// the caller's action first.
#include "tests/detail/DetailFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace globe::app::test {
namespace {

constexpr const char* View = "GUIDetailWorldSection(Clone)";

// A 4 by 2 picture of one colour, returned as raw PNG bytes in a string that keeps the zero bytes
// among them.
std::string MapPng() {
    Texture t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, {40, 120, 200, 255});
    auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Provides one region, "asia", with a row for each UI language and a single map that serves both.
// In the rows the name in the UI language comes first, then the other name, then the description.
class WorldSectionViewTest : public DetailTest {
protected:
    WorldSectionViewTest() {
        WriteAsset("Text_WorldSection_CN.csv", "# Regions\nasia,亚洲,Asia,世界上面积最大的大洲。\n");
        WriteAsset("Text_WorldSection_EN.csv", "# Regions\nasia,Asia,亚洲,The largest continent.\n");
        content.Write("assets/Texture_WorldSection/asia.png", MapPng());
    }
    std::string Text(const char* label) const { return TextOf(std::string(View) + "/Panel/" + label); }
};

TEST_F(WorldSectionViewTest, TheRegionShowsItsMapAndTextsInTheUiLanguageAndNarratesOnce) {
    struct Case {
        const char* locale;
        const char* name;
        const char* other;
        const char* description;
        float fontSize;
        std::vector<std::string> clips;  // the names in both languages, then the description, as they exist
    };
    // The two names have clips, the description only an English one. The same three files serve
    // both cases, so the expected lists differ by language alone: two entries in Chinese, three in
    // English.
    WriteClip("AudioClip_WorldSection_CN/asia_cn", 0.4f);
    WriteClip("AudioClip_WorldSection_EN/asia_en", 0.4f);
    WriteClip("AudioClip_WorldSection_EN/asia_des_en", 0.4f);
    // The name in the UI language is heard first, so the two name clips change order between the
    // cases. The description's font size is part of the expectation as well: 50 in Chinese, 45 in
    // English.
    for (const Case& c : {Case{"zh-CN", "亚洲", "Asia", "世界上面积最大的大洲。", 50,
                               {"AudioClip_WorldSection_CN/asia_cn", "AudioClip_WorldSection_EN/asia_en"}},
                          Case{"en-US", "Asia", "亚洲", "The largest continent.", 45,
                               {"AudioClip_WorldSection_EN/asia_en", "AudioClip_WorldSection_CN/asia_cn",
                                "AudioClip_WorldSection_EN/asia_des_en"}}}) {
        SCOPED_TRACE(c.locale);
        Start(c.locale);
        ASSERT_TRUE(Open("WorldSection", "asia"));
        std::vector<std::string> heard;
        for (int frame = 0; frame < 60; ++frame) {
            app->Step();
            const std::string clip = ClipOf(app->Find(View));
            // Notes a clip only when it changes. The loop keeps running after the last clip, so a
            // list that began again would add its entries a second time and no longer match.
            if (!clip.empty() && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
        }
        EXPECT_EQ(Text("TextLocalName"), c.name);
        EXPECT_EQ(Text("TextNonlocalName"), c.other);
        EXPECT_EQ(Text("TextContent"), c.description);
        EXPECT_EQ(app->Find(std::string(View) + "/Panel/TextContent")->GetComponent<globe::Text>()->fontSize, c.fontSize);
        auto* map = app->Find(std::string(View) + "/Panel/PictureFrame/TextureArea")->GetComponent<RawImage>();
        // An assertion rather than an expectation, because the width is read through this texture
        // on the next line.
        ASSERT_TRUE(map->texture);
        EXPECT_GT(map->texture->Width(), 0);
        EXPECT_EQ(heard, c.clips);  // each once, the missing description skipped in Chinese
    }
}

TEST_F(WorldSectionViewTest, CloseRunsTheCallersActionFirstEvenWithoutARow) {
    Start();
    // Neither table has a row with this id. The view must still open, and its close button must
    // still work, so that the user is not left in an empty view.
    ASSERT_TRUE(Open("WorldSection", "atlantis"));
    app->Step(3);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/Panel/ButtonClose"));
    app->Step();
    // The caller is told exactly once, just as for a region that has a row.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(View), nullptr);
}

}  // namespace
}  // namespace globe::app::test
