// The icons on the globe as the user meets them: which template each anchor shows, a detail model used
// as its own small icon, labels that follow the UI language, and taps that a UI element over the globe
// keeps from opening anything.
#include "GlobeSceneFixture.h"

#include "app/content/language/Language.h"
#include "app/detail/Detail.h"
#include "app/globe/AddIconButton.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"

namespace globe::app::test {
namespace {

constexpr const char* Standard = "GUIDetailStandard(Clone)";

class IconButtonsTest : public GlobeSceneTest {
protected:
    IconButtonsTest() {
        Resource("BlueprintTerrain/Icon_Sahara.json", R"({"name": "Icon_Sahara"})");
        Resource("BlueprintTerrain/Model_Sahara.json", R"({"name": "Model_Sahara"})");
        Resource("IconCustom.json", R"({"name": "IconCustom"})");
        // Alps straight ahead, the others aside; Sahara (icon, model and default) and Andes have more than
        // one candidate.
        Resource("EarthConsole_Terrain.json", R"json({"name": "EarthConsole_Terrain", "children": [
            {"name": "Alps", "transform": {"position": [0, 0, -0.505]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton", "UseFocus": true},
                            {"type": "AddIconButtonInput"}]},
            {"name": "Everest", "transform": {"position": [0.3, 0.2, -0.35]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}, {"type": "AddIconButtonInput"}]},
            {"name": "Sahara", "transform": {"position": [-0.3, 0.2, -0.35]},
             "components": [{"type": "SphereCollider", "radius": 0.05},
                            {"type": "AddIconButton", "UseFocus": true, "DefaultIcon": "IconCustom"}, {"type": "AddIconButtonInput"}]},
            {"name": "Kilimanjaro", "transform": {"position": [0.3, -0.2, -0.35]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton", "DefaultIcon": "IconCustom"},
                            {"type": "AddIconButtonInput"}]},
            {"name": "PastTheRim", "transform": {"position": [0.495, 0, -0.0696]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}]},
            {"name": "InsideTheRim", "transform": {"position": [0.433, 0, -0.25]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}]},
            {"name": "Andes", "transform": {"position": [-0.3, -0.2, -0.35]},
             "components": [{"type": "SphereCollider", "radius": 0.05},
                            {"type": "AddIconButton", "UseFocus": true, "DefaultIcon": "IconCustom"},
                            {"type": "AddIconButtonInput", "AutoName": ["", "安第斯山脉（固定）", "The Andes (fixed)"]}]}]})json");
        // A screen with a panel lying over the centre of the globe.
        Resource("Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect", "Button0": "GoSelect/Terrain"}],
          "children": [
            {"name": "GoSelect", "rect": {}, "children": [
              {"name": "Terrain", "rect": {"anchoredPosition": [-600, -300], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}]}]},
            {"name": "Cover", "rect": {"sizeDelta": [300, 300]},
             "components": [{"type": "Image", "raycastTarget": true}, {"type": "Button"}]}]})");
    }
    GameObject* IconOf(const char* name) {
        auto* b = app->Find(AnchorPath("Terrain", name))->GetComponent<AddIconButton>();
        return b ? b->Icon() : nullptr;
    }
};

bool AllOnLayer(GameObject* o, int layer) {
    if (o->Layer() != layer) return false;
    for (Transform* child : o->transform()->Children())
        if (!AllOnLayer(child->gameObject(), layer)) return false;
    return true;
}

TEST_F(IconButtonsTest, EachAnchorTakesTheFirstTemplateThatExistsAndAFocusModelIsATenthWithoutItsDetail) {
    Start();
    Choose("Terrain");
    Found();
    app->Advance(2);  // past the model's pose, which must not grow the small copy back
    struct Case {
        const char* anchor;
        const char* icon;
        float scale;
    };
    for (const Case& c :
         {Case{"Everest", "IconButtonDefault(Clone)", 1},  // nothing of its own
          Case{"Sahara", "Icon_Sahara(Clone)", 0.1f},  // its icon before its model, small as focus icons are
          Case{"Alps", "Model_Alps(Clone)", 0.1f},     // its model, made small
          Case{"Andes", "Model_Andes(Clone)", 0.1f},   // its model before the default icon
          Case{"Kilimanjaro", "IconCustom(Clone)", 1}}) {  // no model wanted
        SCOPED_TRACE(c.anchor);
        GameObject* icon = IconOf(c.anchor);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Name(), c.icon);
        EXPECT_EQ(icon->transform()->Parent(), app->Find(AnchorPath("Terrain", c.anchor))->transform());
        EXPECT_NEAR(icon->transform()->LocalScale().x, c.scale, 1e-6);
        if (c.scale < 1) {
            EXPECT_EQ(icon->GetComponent<Detail>(), nullptr);
            EXPECT_TRUE(AllOnLayer(icon, Layers::Default));
        }
    }
}

TEST_F(IconButtonsTest, AnIconPastTheBallsRimIsHiddenAndShowsAgainWhenItsPlaceTurnsToTheCamera) {
    Start();
    Choose("Terrain");
    Found();
    app->Advance(2);
    // Seen from two radii in front of a ball of radius 0.5, the rim is 75.5 degrees round from the middle:
    // one anchor stands at 82 degrees, just past it, the other at 60.
    GameObject* past = IconOf("PastTheRim");
    GameObject* inside = IconOf("InsideTheRim");
    ASSERT_NE(past, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_FALSE(past->ActiveSelf());
    EXPECT_TRUE(inside->ActiveSelf());
    EXPECT_TRUE(IconOf("Alps")->ActiveSelf());
    // The camera goes round to that side: the place faces it again.
    eye->transform()->SetPosition({2, 0, -0.3f});
    app->Advance(1);
    EXPECT_TRUE(past->ActiveSelf());
}

TEST_F(IconButtonsTest, TappingAFocusIconOpensAFullSizeModelOfItsOwnBesideTheIcon) {
    Start();
    app->Find("Screen(Clone)/Cover")->SetActive(false);
    Choose("Terrain");
    Found();
    GameObject* icon = IconOf("Alps");
    ASSERT_NE(icon, nullptr);
    TapIcon(AnchorPath("Terrain", "Alps"));
    ASSERT_NE(app->Find(Standard), nullptr);
    GameObject* model = nullptr;
    for (GameObject* root : Engine::Current()->Roots())
        if (root->Name() == "Model_Alps(Clone)") model = root;
    ASSERT_NE(model, nullptr);
    app->Advance(2);
    EXPECT_NE(model, icon);
    EXPECT_NE(model->GetComponent<Detail>(), nullptr);
    EXPECT_NEAR(model->transform()->LocalScale().x, 1, 1e-6);
    EXPECT_EQ(IconOf("Alps"), icon);
    EXPECT_NEAR(icon->transform()->LocalScale().x, 0.1f, 1e-6);
}

TEST_F(IconButtonsTest, ATapOnAnIconUnderAUiElementOpensNothing) {
    Start();
    Choose("Terrain");
    Found();
    TapIcon(AnchorPath("Terrain", "Alps"));
    EXPECT_EQ(app->Find(Standard), nullptr);
    EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
    EXPECT_TRUE(ScreenShown());
    // The same tap with the panel gone reaches the icon.
    app->Find("Screen(Clone)/Cover")->SetActive(false);
    app->Step();
    TapIcon(AnchorPath("Terrain", "Alps"));
    EXPECT_NE(app->Find(Standard), nullptr);
}

TEST_F(IconButtonsTest, ALanguageSwitchRelabelsEveryIconFromTheOtherTableAndFixedNamesFromTheirEntries) {
    Start();
    Choose("Terrain");
    Found();
    struct Labels {
        LanguageType language;
        const char* everest;
        const char* sahara;
        const char* andes;
    };
    for (const Labels& l : {Labels{LanguageType::CN, "珠穆朗玛峰", "撒哈拉沙漠", "安第斯山脉（固定）"},
                            Labels{LanguageType::EN, "Mount Everest", "Sahara Desert", "The Andes (fixed)"},
                            Labels{LanguageType::CN, "珠穆朗玛峰", "撒哈拉沙漠", "安第斯山脉（固定）"}}) {
        SCOPED_TRACE(NameOf(l.language));
        if (Language::Get() != l.language) {
            Language::SetLanguage(l.language);
            app->Step(3);
        }
        EXPECT_EQ(LabelOf(AnchorPath("Terrain", "Everest")), l.everest);
        EXPECT_EQ(LabelOf(AnchorPath("Terrain", "Sahara")), l.sahara);
        EXPECT_EQ(LabelOf(AnchorPath("Terrain", "Andes")), l.andes);
    }
}

}  // namespace
}  // namespace globe::app::test
