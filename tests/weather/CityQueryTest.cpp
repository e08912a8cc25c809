// The city query panel: shown with the object that carries the marker, a typed name looked up and its
// forecast opened in a new view over the globe, and the cases where nothing opens.
#include "tests/weather/WeatherFixture.h"

#include "app/weather/GUIDetailQueryWeather.h"
#include "app/weather/WeatherQueryHelp.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"

namespace globe::app::test {
namespace {

// Serves both as the name of the panel's root object and as the first part of the paths to its
// children.
constexpr const char* Panel = "GUIDetailQueryWeather(Clone)";

// Drives the panel through its marker and its button, with the transport standing in for the
// service. A request without an installed answer stays pending, which lets a test act between the
// lookup and its reply.
class CityQueryTest : public WeatherTest {
protected:
    // The globe of the weather category with a marker object on the screen, shown.
    void EnterWithPanel() {
        EnterWeather();
        marker = GameObject::Create("QueryHere");
        marker->AddComponent<WeatherQueryHelp>();
        // The panel is not created here directly: the marker's component brings it up once a frame
        // has run.
        app->Step();
    }
    bool PanelShown() const {
        // False both for a panel that does not exist and for one that is hidden; tests that care
        // about the difference check the instance or count the roots.
        GameObject* o = app->Find(Panel);
        return o && o->ActiveInHierarchy();
    }
    // Needs an existing panel, so call it after EnterWithPanel.
    InputField* Field() const { return app->Find(std::string(Panel) + "/Panel/InputCity")->GetComponent<InputField>(); }
    // Types `city` and presses the query button.
    void Query(const std::string& city) {
        Field()->SetText(city);
        ASSERT_TRUE(app->TapObject(std::string(Panel) + "/Panel/ButtonQuery"));
    }
    // The lookup address expected for a name that is already escaped, so that tests spell out the
    // encoding themselves.
    static std::string Lookup(const std::string& escaped) {
        return std::string(LookupUrl) + escaped + "&key=" + TestKey + "&number=1&lang=zh";
    }
    // A successful lookup with one match. The service's own code in the body is separate from the
    // HTTP status. Both arguments go into the JSON as they are, so they must not contain quotes or
    // backslashes.
    static WebResponse Found(const std::string& name, const std::string& id) {
        return WebResponse::Http(200, R"({"code":"200","location":[{"name":")" + name + R"(","id":")" + id + R"("}]})");
    }

    GameObject* marker = nullptr;
};

TEST_F(CityQueryTest, ATypedCityIsLookedUpAndItsForecastOpensOverTheGlobe) {
    EnterWithPanel();
    ASSERT_TRUE(PanelShown());
    Query("New York");
    EXPECT_EQ(Field()->text(), "");
    // Installed after the button press and still in time, since the replies are taken up in the
    // frames stepped below.
    Answer({{LookupUrl, Found("纽约", "5128581")}, {ForecastUrl, WebResponse::Http(200, ForecastJson())}});
    app->Step(14);
    // Exactly two requests in this order: the forecast is asked for by the id from the lookup's
    // reply, not by the typed name.
    EXPECT_EQ(transport->urls, (std::vector<std::string>{Lookup("New+York"), Forecast("5128581")}));
    ASSERT_EQ(Views(), 1);
    EXPECT_EQ(ViewText("GoVisible/Now/TextNameCity"), "纽约");  // the name as the service returned it
    EXPECT_EQ(ViewText("GoVisible/Days/DayATom/TextWeekATom"), "星期日");
    // The globe and the screen stay as they were; the view's own close button closes it.
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
    ASSERT_TRUE(app->TapObject(std::string(WeatherView) + "/Panel/ButtonClose"));
    app->Step();
    EXPECT_EQ(Views(), 0);
    EXPECT_TRUE(ScreenShown());

    // Each query opens a view of its own (typed before the first view covers the panel).
    transport->answer = nullptr;
    // With no answer installed both lookups stay pending, so no view opens between the two queries
    // and the button remains reachable.
    for (const char* city : {"北京", "Paris"}) {
        Query(city);
        app->Step();
    }
    Answer({{LookupUrl, Found("某城", "1")}, {ForecastUrl, WebResponse::Http(200, ForecastJson())}});
    app->Step(14);
    // Both lookups got the same city and id, yet there are two views: they are not merged by city,
    // and the second query does not cancel the first.
    EXPECT_EQ(Views(), 2);
}

TEST_F(CityQueryTest, TheCityNameIsEscapedForTheQuery) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Non-ASCII text is escaped byte by byte from its UTF-8 form with lowercase hex digits: 北 is
    // e5 8c 97 and becomes %e5%8c%97. A space becomes a plus sign, also at the start, so the name
    // is not trimmed. Letters, digits and - _ . ~ * pass unchanged, while the apostrophe becomes
    // %27.
    for (const Case& c : {Case{"New York", "New+York"}, Case{"北京", "%e5%8c%97%e4%ba%ac"},
                          Case{" a&b=c?", "+a%26b%3dc%3f"}, Case{"St. John's-Town_1~*", "St.+John%27s-Town_1~*"},
                          Case{"@;:<>\"/\\!#%+$,{}|^[]`", "%40%3b%3a%3c%3e%22%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
                          Case{"a\tb", "a%09b"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WeatherText::EscapeCity(c.typed), c.sent);
    }
}

TEST_F(CityQueryTest, NothingOpensWhenThereIsNothingToLookUpOrTheLookupFails) {
    struct Case {
        const char* name;
        const char* typed;
        bool network;
        std::optional<WebResponse> lookup;
        int requests;
        std::vector<std::string> toasts;
    };
    // An empty field sends nothing and shows no toast. A reply with code 204 and a failed transfer
    // give different toasts. Without a network the lookup is still sent and answered here, but the
    // count of 1 shows that the forecast request is held back.
    const std::vector<Case> cases = {
        {"empty field", "", true, std::nullopt, 0, {}},
        {"no match", "Atlantis", true, WebResponse::Http(200, R"({"code":"204"})"), 1, {"未查到相关城市天气预报！"}},
        {"lookup failure", "Paris", true, WebResponse::Failure("Could not resolve host"), 1, {"网络错误,查询失败!"}},
        {"no network for the forecast", "Paris", false, Found("巴黎", "2988507"), 1, {"网络异常！无法查询天气！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and toasts are compared with this case's numbers alone, so entering has to
        // begin without those of the case before.
        EnterWithPanel();
        app->Backend().networkReachable = c.network;
        if (c.lookup) Answer({{LookupUrl, *c.lookup}});
        Query(c.typed);
        app->Step(12);
        EXPECT_EQ(transport->urls.size(), static_cast<size_t>(c.requests));
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(Views(), 0);
    }
}

TEST_F(CityQueryTest, AViewWhoseForecastFailsClosesThroughItsTemplate) {
    EnterWithPanel();
    // The forecast arrives with HTTP status 200 and is refused by the code in its body; that code
    // is appended to the toast.
    Answer({{LookupUrl, Found("巴黎", "2988507")}, {ForecastUrl, WebResponse::Http(200, R"({"code":"401"})")}});
    Query("Paris");
    app->Step(14);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"查询失败！401"});
    EXPECT_EQ(Views(), 0);
    EXPECT_TRUE(ScreenShown());
}

TEST_F(CityQueryTest, ThePanelFollowsItsMarkerAndHidingItDropsAPendingLookup) {
    EnterWithPanel();
    Query("Paris");
    app->Step();
    // Proves that a lookup is really under way; otherwise hiding the marker would have nothing to
    // cancel.
    ASSERT_EQ(transport->pending.size(), 1u);
    marker->SetActive(false);
    app->Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(transport->cancelled, 1);
    // A reply offered after the cancellation: had the lookup survived, this would open a view.
    Answer({{LookupUrl, Found("巴黎", "2988507")}, {ForecastUrl, WebResponse::Http(200, ForecastJson())}});
    app->Step(10);
    EXPECT_EQ(Views(), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{});

    // Shown again, it is the same panel.
    GUIDetailQueryWeather* panel = GUIDetailQueryWeather::single.Get();
    marker->SetActive(true);
    app->Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GUIDetailQueryWeather::single.Get(), panel);
}

}  // namespace
}  // namespace globe::app::test

namespace globe::app::test {
namespace {

TEST_F(CityQueryTest, ThePanelGoesWithItsSceneAndTheNextSceneMakesANewOne) {
    Resource("Scenes.json", R"({"scenes": ["SceneQuery", "SceneOther"]})");
    // Here the marker belongs to the scene, while the panel is counted among the engine's roots,
    // so its removal with the scene needs a check of its own.
    Resource("Scenes/SceneQuery.json", R"({"name": "SceneQuery", "children": [
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
         "children": [{"name": "QueryHere", "rect": {}, "components": [{"type": "WeatherQueryHelp"}]}]}]})");
    Resource("Scenes/SceneOther.json", R"({"name": "SceneOther", "children": [{"name": "Nothing"}]})");
    Start();
    ASSERT_TRUE(app->GetEngine().Scenes().ReadSceneList());
    // Returning to the first scene shows that a panel is made again after the earlier one has
    // gone.
    for (const char* scene : {"SceneQuery", "SceneOther", "SceneQuery"}) {
        SCOPED_TRACE(scene);
        app->GetEngine().Scenes().LoadScene(scene);
        app->Step(2);
        const bool query = std::string(scene) == "SceneQuery";
        int panels = 0;
        // Counting the roots finds a duplicate that PanelShown would miss. Objects marked for
        // destruction can still be listed and are left out.
        for (GameObject* root : Engine::Current()->Roots())
            if (root->Name() == Panel && !root->MarkedForDestruction()) ++panels;
        EXPECT_EQ(panels, query ? 1 : 0);
        EXPECT_EQ(PanelShown(), query);
    }
}

}  // namespace
}  // namespace globe::app::test
