// The built content pack, one language at a time: every item of the views that show and speak its name
// in both languages (landforms, peoples and countries, constellations, the universe, world regions) has
// its name, description and facts in the table's own language, and is captioned in the UI language
// only, the other language's name clip included. Only the other-language name shows the other script.
#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "tests/support/TestApp.h"

#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include "app/content/CsvDialect.h"
#include "app/content/SplitText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

bool HoldsChinese(const std::string& s) {
    // A Han character or CJK punctuation: three-byte UTF-8 from U+3000 to U+9FFF and the full-width forms.
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]), c = static_cast<unsigned char>(s[i + 1]);
        if ((b >= 0xE3 && b <= 0xE9) || (b == 0xEF && (c == 0xBC || c == 0xBD))) return true;
    }
    return false;
}

std::vector<std::string> Ids(const std::filesystem::path& table) {
    std::vector<std::string> ids;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.find(',') != std::string::npos) ids.push_back(line.substr(0, line.find(',')));
    return ids;
}

TEST(PackCaptions, EveryNameAndDescriptionIsCaptionedInTheUiLanguageOnly) {
    globe::test::TestApp app({.boot = false});
    const std::filesystem::path assets = Resources::Root().parent_path() / "assets";
    int captioned = 0;
    for (const LanguageType ui : {LanguageType::EN, LanguageType::CN}) {
        Language::SetLanguage(ui);
        for (const char* category : {"Terrain", "Humanity", "Constellation", "Universe", "WorldSection"}) {
            const std::vector<std::string> ids = Ids(assets / (std::string("Text_") + category + "_EN.csv"));
            EXPECT_GT(ids.size(), 5u) << category;
            for (const std::string& id : ids) {
                // The views' list: the name in the UI language, the name in the other language, the description.
                const std::string cn = std::string("AudioClip_") + category + "_CN/" + id, en = std::string("AudioClip_") + category + "_EN/" + id;
                const std::vector<std::string> clips = ui == LanguageType::EN
                    ? std::vector<std::string>{en + "_en", cn + "_cn", en + "_des_en"}
                    : std::vector<std::string>{cn + "_cn", en + "_en", cn + "_des_cn"};
                for (const std::string& clip : clips) {
                    const std::string caption = Captions::CaptionOf(clip);
                    if (caption.empty()) continue;
                    ++captioned;
                    if (ui == LanguageType::EN) EXPECT_FALSE(HoldsChinese(caption)) << clip << ": " << caption;
                    else EXPECT_TRUE(HoldsChinese(caption)) << clip << ": " << caption;
                }
                // The other language's name is told as the UI language's name, heard in the other one.
                const std::string own = Captions::CaptionOf(clips[0]);
                if (!own.empty()) {
                    EXPECT_EQ(Captions::CaptionOf(clips[1]).rfind(own, 0), 0u) << clips[1];
                }
            }
        }
    }
    EXPECT_GT(captioned, 1000);
}

// The rows of a table, each its fields.
std::vector<CsvDialect::Row> Rows(const std::filesystem::path& table) {
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<CsvDialect::Row> rows;
    for (auto& row : CsvDialect::ParseText(text.str()))
        if (row.size() >= 2 && row[0].rfind('#', 0) != 0) rows.push_back(std::move(row));
    return rows;
}

TEST(PackCaptions, EachTableWritesItsItemsInItsOwnLanguage) {
    globe::test::TestApp app({.boot = false});
    const std::filesystem::path assets = Resources::Root().parent_path() / "assets";
    for (const char* code : {"EN", "CN"}) {
        const bool chinese = std::string(code) == "CN";
        for (const char* category : {"Terrain", "Humanity", "Constellation", "Universe", "WorldSection"}) {
            const auto rows = Rows(assets / (std::string("Text_") + category + "_" + code + ".csv"));
            EXPECT_GT(rows.size(), 5u) << category;
            for (const auto& row : rows)
                for (const std::size_t column : {1u, 3u}) {  // the name and the description; 2 is the other name
                    if (column < row.size() && row[column] != "empty") {
                        EXPECT_EQ(HoldsChinese(row[column]), chinese) << category << " " << code << " " << row[0] << ": " << row[column];
                    }
                }
        }
        const auto countries = Rows(assets / (std::string("Text_Country_") + code + ".csv"));
        EXPECT_GT(countries.size(), 100u);
        for (const auto& row : countries) {
            const std::vector<std::string> facts = SplitKeepingEmpty(row[1], '@');
            // Name, capital, area, language, currency; field 1 is the other-language name, 6 the calling code.
            for (const std::size_t field : {0u, 2u, 3u, 4u, 5u}) {
                if (field < facts.size()) {
                    EXPECT_EQ(HoldsChinese(facts[field]), chinese) << code << " " << row[0] << ": " << facts[field];
                }
            }
        }
    }
}

TEST(PackCaptions, OnlyANarrationClipInTheOtherLanguageHasACounterpart) {
    struct Case {
        const char* clip;
        LanguageType ui;
        const char* counterpart;  // "" for none
    };
    const Case cases[] = {
        {"AudioClip_Terrain_CN/Everest_cn", LanguageType::EN, "AudioClip_Terrain_EN/Everest_en"},
        {"AudioClip_Humanity_EN/China_en", LanguageType::CN, "AudioClip_Humanity_CN/China_cn"},
        {"AudioClip_Terrain_EN/Everest_des_en", LanguageType::CN, "AudioClip_Terrain_CN/Everest_des_cn"},
        {"AudioClip_Terrain_CN/Everest_cn", LanguageType::CN, ""},
        {"AudioClip_Yell/Panda_yell", LanguageType::EN, ""},
        {"AudioClip_PrimarySchoolScience/sun_cn", LanguageType::EN, ""},
        {"AudioClip_Terrain_CN/Everest_en", LanguageType::EN, ""},
        {"SGDub/page1", LanguageType::EN, ""},
    };
    for (const Case& c : cases) {
        const auto other = Captions::CounterpartOf(c.clip, c.ui);
        EXPECT_EQ(other ? other->clipPath : "", c.counterpart) << c.clip;
    }
}

}  // namespace
}  // namespace globe::app::test
