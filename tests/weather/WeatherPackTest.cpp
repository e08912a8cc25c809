// The weather content of the built pack: its templates load cleanly, and every city icon on the globe
// names a row of the cities table with a location to ask for.
#include "app/content/ReadFile.h"
#include "app/weather/WeatherText.h"
#include "tests/support/TestApp.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace globe::app::test {
namespace {

// Ties three pieces of content together by name: the icon objects in the globe template, the ids
// in the first column of the table and the locations in its sixth.
TEST(WeatherPack, TheTemplatesLoadCleanlyAndEveryCityIconHasARowWithALocation) {
    globe::test::TestApp app({.boot = false});
    for (const char* path : {"GUIDetailWeather", "GUIDetailQueryWeather", "IconButtonWeather", "EarthConsole_Weather"}) {
        SCOPED_TRACE(path);
        auto t = Resources::Load<Template>(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Problems(), std::vector<std::string>{});
    }
    // The table lies in the assets folder beside the resources root, so it is read as a plain file
    // and not through Resources.
    std::ifstream file(Resources::Root().parent_path() / "assets" / "Text_Weather.csv");
    std::stringstream text;
    text << file.rdbuf();
    std::map<std::string, std::string> locations;
    // Shorter rows are left out because row[5] would not exist. An icon naming such a row then
    // fails the lookup below.
    for (const auto& row : ReadFile::ReadCSV(text.str(), TextEncoding::UTF8))
        if (row.size() > 5) locations[row[0]] = WeatherText::LocationValue(row[5]);

    GameObject* set = Instantiate("EarthConsole_Weather");
    ASSERT_NE(set, nullptr);
    int cities = 0;
    for (Transform* anchor : set->transform()->Children()) {
        const std::string id = anchor->gameObject()->Name();
        ++cities;
        ASSERT_TRUE(locations.contains(id)) << id;
        // A location must hold a comma, as in "116.41,39.92".
        EXPECT_NE(locations[id].find(','), std::string::npos) << id << ": " << locations[id];
    }
    // Keeps the test from passing on a globe with few icons or none, where the loop would check
    // next to nothing.
    EXPECT_GT(cities, 100);
}

TEST(WeatherPack, TheMainArSceneShowsTheQueryPanelWithTheWeatherGlobeOnly) {
    globe::test::TestApp app({.boot = false});
    ASSERT_TRUE(app.GetEngine().Scenes().ReadSceneList());
    app.GetEngine().Scenes().LoadScene("SceneMainAR");
    app.Step(3);
    // False both when the panel does not exist yet and when it is hidden, so it can be asked at
    // any point.
    auto panelShown = [&app] {
        GameObject* o = app.Find("GUIDetailQueryWeather(Clone)");
        return o && o->ActiveInHierarchy();
    };
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(app.TapObject("CanvasSceneMainAR/GoSelect/Weather"));
    app.Step();
    EXPECT_TRUE(panelShown());
    // Terrain is chosen from the selection screen, so the test has to go back there first.
    ASSERT_TRUE(app.TapObject("CanvasSceneMainAR/ButtonBack"));
    app.Step();
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(app.TapObject("CanvasSceneMainAR/GoSelect/Terrain"));
    app.Step();
    EXPECT_FALSE(panelShown());
}

}  // namespace
}  // namespace globe::app::test
