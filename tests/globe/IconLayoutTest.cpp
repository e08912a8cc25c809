// Crowded icons on the real globe as a child meets them: the program's own model sets (195 flags, 228
// weather cities, 24 solar terms) on the globe as its template tilts and scales it, seen by the touch
// orbit. Every icon drawn is a fingertip's target apart from the others, a cluster counts what it hides,
// a tap on a cluster zooms in until it comes apart, and names stay readable from afar.
#include "GlobeSceneFixture.h"

#include "app/detail/GUIDetail.h"
#include "app/globe/GlobeIconLayout.h"

#include <cmath>

namespace globe::app::test {
namespace {

// Pixels on a screen 720 pixels high, and so many more on a taller one.
constexpr float kTarget = 44;
constexpr float kLabel = 16;
float Scaled(float pixels) {
    const Rect r = Camera::Main()->PixelRect();
    return pixels * std::max(1.0f, std::min(r.width, r.height) / 720);
}

class IconLayoutTest : public GlobeSceneTest {
protected:
    IconLayoutTest() {
        for (const char* table : {"Text_Weather.csv", "Text_Humanity_CN.csv", "Text_SolarTerm_CN.csv"})
            std::filesystem::copy(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "assets" / table,
                                  content.Path() / "assets" / table,
                                  std::filesystem::copy_options::overwrite_existing);
        Resource("Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect",
                          "Button0": "GoSelect/Humanity", "Button1": "GoSelect/Weather", "Button2": "GoSelect/SolarTerm"}],
          "children": [{"name": "GoSelect", "rect": {}, "children": [
            {"name": "Humanity", "rect": {"anchoredPosition": [-600, -320], "sizeDelta": [60, 40]},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Weather", "rect": {"anchoredPosition": [-500, -320], "sizeDelta": [60, 40]},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "SolarTerm", "rect": {"anchoredPosition": [-400, -320], "sizeDelta": [60, 40]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    }

    // The globe as its template has it, the category picked, and the touch orbit looking at it.
    void Open(const std::string& category) {
        Start();
        Transform* globe = EarthConsole::sole->transform();
        globe->SetLocalEulerAngles({30, 0, 0});
        globe->SetLocalScale({1.6f, 1.6f, 1.6f});
        globe->Find("Root")->SetLocalEulerAngles({0, 100, 0});
        // Where the scene puts the AR camera: above the printed globe, looking down at 60 degrees.
        eye->transform()->SetPosition({0, 1.7321f, -1});
        eye->transform()->SetLocalEulerAngles({60, 0, 0});
        Choose(category);
        Found();
        Lost();
        app->Step(3);
        set = app->Find("EarthConsole(Clone)/Root/Data/EarthConsole_" + category + "(Clone)")->transform();
        layout = set->gameObject()->GetComponent<GlobeIconLayout>();
    }

    struct Seen {
        GameObject* anchor;
        Vector2 at;
        float pxPerUnit;
    };
    // The anchors on the near side of the globe, turned to the camera within 70 degrees.
    std::vector<Seen> Front() const {
        std::vector<Seen> out;
        Camera* camera = Camera::Main();
        const Vector3 eye = camera->transform()->Position();
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
        for (Transform* t : set->Children()) {
            const Vector3 at = t->Position();
            if (Vector3::Dot((eye - at).Normalized(), -t->Forward()) <= 0.34f) continue;
            const Vector3 p = camera->WorldToScreenPoint(at);
            out.push_back({t->gameObject(), {p.x, p.y}, camera->PixelRect().height / (2 * tanHalf * p.z)});
        }
        return out;
    }
    int Leaders() const {
        int n = 0;
        for (const Seen& s : Front()) n += s.anchor->ActiveSelf() && layout->CountOf(s.anchor) > 1;
        return n;
    }
    float CameraDistance() const { return Camera::Main()->transform()->Position().Magnitude(); }

    Transform* set = nullptr;
    GlobeIconLayout* layout = nullptr;
};

TEST_F(IconLayoutTest, EveryIconDrawnIsAFingertipsTargetApartAndClustersCountWhatTheyHide) {
    for (const char* category : {"Weather", "Humanity"}) {
        SCOPED_TRACE(category);
        Open(category);
        ASSERT_NE(layout, nullptr);
        const std::vector<Seen> front = Front();
        ASSERT_GT(front.size(), 40u);
        int counted = 0, clusters = 0;
        std::vector<const Seen*> shown;
        for (const Seen& s : front) {
            if (!s.anchor->ActiveSelf()) {
                EXPECT_EQ(layout->CountOf(s.anchor), 0) << s.anchor->Name();
                continue;
            }
            shown.push_back(&s);
            const int count = layout->CountOf(s.anchor);
            counted += count;
            auto* collider = s.anchor->GetComponent<SphereCollider>();
            const Vector3 scale = s.anchor->transform()->LossyScale();
            EXPECT_GE(2 * collider->radius * scale.x * s.pxPerUnit, Scaled(kTarget) - 0.5f)
                << s.anchor->Name();
            GameObject* badge =
                app->Find(std::string(AnchorPath(category, s.anchor->Name())) + "/IconButtonCluster(Clone)");
            if (count > 1) {
                ++clusters;
                ASSERT_NE(badge, nullptr) << s.anchor->Name();
                EXPECT_TRUE(badge->ActiveSelf());
                EXPECT_EQ(badge->GetComponentInChildren<TextMesh>()->text(), std::to_string(count));
            } else if (badge) {
                EXPECT_FALSE(badge->ActiveSelf()) << s.anchor->Name();
            }
        }
        EXPECT_EQ(counted, static_cast<int>(front.size()))
            << "every icon on the near side is shown or counted";
        EXPECT_GT(clusters, 3);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_GE((shown[i]->at - shown[j]->at).Magnitude(), Scaled(kTarget))
                    << shown[i]->anchor->Name() << " on " << shown[j]->anchor->Name();
        // The capital leads the crowd of northern China's cities.
        if (std::string(category) == "Weather") {
            GameObject* beijing = app->Find(AnchorPath("Weather", "Beijing"));
            ASSERT_NE(beijing, nullptr);
            EXPECT_GT(layout->CountOf(beijing), 1);
        }
    }
}

TEST_F(IconLayoutTest, ATapOnAClusterZoomsInTowardsItUntilItsIconsComeApart) {
    Open("Humanity");
    const std::vector<Seen> front = Front();
    // The cluster nearest the middle of the screen.
    const Vector2 middle{Camera::Main()->PixelRect().width / 2, Camera::Main()->PixelRect().height / 2};
    const Seen* cluster = nullptr;
    for (const Seen& s : front)
        if (s.anchor->ActiveSelf() && layout->CountOf(s.anchor) > 1 &&
            (!cluster || (s.at - middle).Magnitude() < (cluster->at - middle).Magnitude()))
            cluster = &s;
    ASSERT_NE(cluster, nullptr);
    const std::string name = cluster->anchor->Name();
    const int before = layout->CountOf(cluster->anchor);
    const float distance = CameraDistance();
    TapIcon(AnchorPath("Humanity", name));
    app->Step(2);
    EXPECT_FALSE(GUIDetail::IsOpen()) << "a cluster opens no view";
    EXPECT_LT(CameraDistance(), distance);
    EXPECT_LT(layout->CountOf(app->Find(AnchorPath("Humanity", name))), before);
    // Tapped again and again, every icon of it ends up alone on screen (by zooming, then spreading).
    for (int tap = 0; tap < 6 && layout->CountOf(app->Find(AnchorPath("Humanity", name))) > 1; ++tap) {
        TapIcon(AnchorPath("Humanity", name));
        app->Step(2);
    }
    EXPECT_EQ(layout->CountOf(app->Find(AnchorPath("Humanity", name))), 1);
    EXPECT_FALSE(GUIDetail::IsOpen());
}

// While the tracker holds the globe on the print, a tapped cluster spreads in place: each icon of it
// draws a line back to where it belongs, and the lines go when the icons gather again.
TEST_F(IconLayoutTest, ASpreadClusterDrawsALineFromEachIconBackToItsPlace) {
    Open("Weather");
    Found();
    const Vector2 middle{Camera::Main()->PixelRect().width / 2, Camera::Main()->PixelRect().height / 2};
    const Seen* cluster = nullptr;
    const std::vector<Seen> front = Front();
    for (const Seen& s : front)
        if (s.anchor->ActiveSelf() && layout->CountOf(s.anchor) > 1 &&
            (!cluster || (s.at - middle).Magnitude() < (cluster->at - middle).Magnitude()))
            cluster = &s;
    ASSERT_NE(cluster, nullptr);
    GameObject* leader = cluster->anchor;
    std::vector<std::pair<GameObject*, Vector3>> members;  // and where each belongs
    for (const Seen& s : front)
        if (layout->LeaderOf(s.anchor) == leader) members.emplace_back(s.anchor, s.anchor->transform()->Position());
    ASSERT_GE(members.size(), 1u);
    for (const auto& [anchor, place] : members) EXPECT_EQ(anchor->transform()->Find("IconLeaderLine(Clone)"), nullptr);

    TapIcon(AnchorPath("Weather", leader->Name()));
    app->Step(2);
    EXPECT_EQ(layout->CountOf(leader), 1);
    for (const auto& [anchor, place] : members) {
        SCOPED_TRACE(anchor->Name());
        ASSERT_TRUE(anchor->ActiveSelf());
        EXPECT_GT((anchor->transform()->Position() - place).Magnitude(), 1e-4f);  // moved out of the crowd
        Transform* line = anchor->transform()->Find("IconLeaderLine(Clone)");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->gameObject()->ActiveSelf());
        // Its ends: the icon and the place.
        EXPECT_LT((line->TransformPoint({0, 0, -0.5f}) - anchor->transform()->Position()).Magnitude(), 1e-4f);
        EXPECT_LT((line->TransformPoint({0, 0, 0.5f}) - place).Magnitude(), 1e-4f);
    }
    EXPECT_EQ(leader->transform()->Find("IconLeaderLine(Clone)"), nullptr);  // the leader stays at its place

    // The globe turned away and back: the cluster gathers again, its icons at their places, without lines.
    Transform* root = EarthConsole::sole->transform()->Find("Root");
    root->SetLocalEulerAngles({0, 280, 0});
    app->Step(2);
    root->SetLocalEulerAngles({0, 100, 0});
    app->Step(2);
    EXPECT_GT(layout->CountOf(leader), 1);
    for (const auto& [anchor, place] : members) {
        SCOPED_TRACE(anchor->Name());
        EXPECT_LT((anchor->transform()->Position() - place).Magnitude(), 1e-4f);
        Transform* line = anchor->transform()->Find("IconLeaderLine(Clone)");
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->gameObject()->ActiveSelf());
    }
}

TEST_F(IconLayoutTest, NamesReadAtTheSmallestSizeFromAfarAndSolarTermsStandApartAlongTheEcliptic) {
    Open("SolarTerm");
    // Along the ecliptic's wave once round the globe: the terms the camera sees stand apart, none in a crowd.
    int seen = 0;
    for (const Seen& s : Front()) {
        ++seen;
        EXPECT_EQ(layout->CountOf(s.anchor), 1) << s.anchor->Name();
        const Vector3 p = s.anchor->transform()->LocalPosition();
        EXPECT_LE(std::abs(std::asin(p.y / p.Magnitude())) * 180 / 3.14159265f, 23.5f) << s.anchor->Name();
    }
    EXPECT_GE(seen, 6);
    // From as far as the orbit goes, a name is still as tall as the smallest readable size.
    ArCamera::tc->cDistance = ArCamera::tc->maxD;
    app->Step(3);
    int labels = 0;
    for (const Seen& s : Front()) {
        auto* text = s.anchor->GetComponentInChildren<TextMesh>();
        if (!text || text->text().empty()) continue;
        ++labels;
        const float line = text->characterSize * text->fontSize / 10 * text->transform()->LossyScale().y;
        EXPECT_GE(line * s.pxPerUnit, Scaled(kLabel) - 0.5f) << s.anchor->Name();
    }
    EXPECT_GE(labels, 4);
}

}  // namespace
}  // namespace globe::app::test
