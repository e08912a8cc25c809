// The detail factory driven as the globe's icons drive it: which view opens for which item, one view at
// a time, and views that can always be closed, also when their content never arrives.
#include "app/detail/Detail.h"
#include "app/detail/DetailCamera.h"
#include "app/detail/GUIDetailStandard.h"
#include "tests/detail/DetailFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace globe::app::test {
namespace {

// Opens detail views through Open, which sets the shared DataDefine::SortTemp and then calls
// GUIDetail::TryCreate, steps the engine, and checks which "(Clone)" roots exist. Content has to
// be written before Start, because the engine reads the folder as it is then. The view, its model
// and the rig in DetailCamera::sole are separate roots, so tests that destroy a view directly
// clear the other two as well before opening the next. The probe makes GUIDetail's IsExist
// callable from here without creating a view.
struct DetailProbe : GUIDetail {
    using GUIDetail::IsExist;
};

// A view template of another engineer's kind, standing in with the image-text view's class.
std::string StubView(const std::string& name) {
    // Only the root's name differs between stubs, so a test can tell which view opened by that
    // name alone. A stub has no children, hence no close button to tap.
    return R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "GUIDetailImageText"}]})";
}

// Counting roots reveals a duplicate, which finding one object by name would not. Objects already
// marked for destruction are skipped, so a count taken right after a close is not inflated by what
// is on its way out.
size_t RootsNamed(const std::string& name) {
    size_t n = 0;
    for (GameObject* root : Engine::Current()->Roots())
        if (root->Name() == name && !root->MarkedForDestruction()) ++n;
    return n;
}

TEST(DetailIsExist, OnlyEmptyAndTheExactWordEmptyCountAsMissing) {
    struct Case {
        const char* text;
        bool exists;
    };
    // The text is printed between quotes so that a failure on "" or " empty" can be recognised in
    // the output.
    for (const Case& c : {Case{"", false}, Case{"empty", false}, Case{"Empty", true}, Case{"EMPTY", true},
                          Case{" empty", true}, Case{"0", true}, Case{"珠穆朗玛峰", true}})
        EXPECT_EQ(DetailProbe::IsExist(c.text), c.exists) << '"' << c.text << '"';
}

// A model is looked up by category and id together: Everest has one under Terrain, but VR/Everest
// has none and so gets the category's own view. Terrain/Sahara and Terrain/Gobi both end in the
// image-text view, the first because its model's template names it, the second because it has no
// model.
TEST_F(DetailTest, TheModelTemplateNamesTheViewAndWithoutOneTheCategoryDoes) {
    for (const char* name : {"GUIDetailCountry", "GUIDetailVR", "GUIDetailWorldSection", "GUIDetailWeather"})
        WriteResource(std::string(name) + ".json", StubView(name));
    // No category row relies on this view directly: the University model written below asks for it
    // through m_ViewModeType.
    WriteResource("GUIDetailUniversity.json", StubView("GUIDetailUniversity"));
    WriteResource("BlueprintUniversity/Model_Tsinghua.json",
                  R"({"name": "Model_Tsinghua", "components": [{"type": "Detail", "m_ViewModeType": "University"}]})");
    WriteResource("BlueprintTerrain/Model_Sahara.json",
                  R"({"name": "Model_Sahara", "components": [{"type": "Detail", "m_ViewModeType": "ImageText"}]})");
    Start();
    struct Case {
        const char* category;
        const char* id;
        const char* view;   // the root of the view that opens
        const char* model;  // the model instance, or "" for none
    };
    for (const Case& c : {Case{"Terrain", "Everest", "GUIDetailStandard(Clone)", "Model_Everest(Clone)"},
                          Case{"Universe", "Mars", "GUIDetailStandard(Clone)", "Model_Mars(Clone)"},
                          Case{"Terrain", "Sahara", "GUIDetailImageText(Clone)", "Model_Sahara(Clone)"},
                          Case{"Terrain", "Gobi", "GUIDetailImageText(Clone)", ""},
                          Case{"Constellation", "Orion", "GUIDetailImageText(Clone)", ""},
                          Case{"Humanity", "Kenya", "GUIDetailCountry(Clone)", ""},
                          Case{"VR", "Everest", "GUIDetailVR(Clone)", ""},
                          Case{"WorldSection", "Asia", "GUIDetailWorldSection(Clone)", ""},
                          Case{"Weather", "Beijing", "GUIDetailWeather(Clone)", ""},
                          Case{"University", "Tsinghua", "GUIDetailUniversity(Clone)", "Model_Tsinghua(Clone)"}}) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.id);
        ASSERT_TRUE(Open(c.category, c.id));
        app->Step();
        GameObject* view = app->Find(c.view);
        ASSERT_NE(view, nullptr);
        if (*c.model) {
            EXPECT_NE(app->Find(c.model), nullptr);
        }
        // The stubs cannot be closed by a tap, so view, model and rig are removed by hand. The
        // step then lets the removal finish, since the next row's Open would be refused while a
        // view is still there.
        GameObject::Destroy(view);
        if (*c.model) GameObject::Destroy(app->Find(c.model));
        DetailCamera::TryDestroy();
        app->Step();
        EXPECT_EQ(app->Find(c.view), nullptr);
    }
}

TEST_F(DetailTest, TwoTapsInOneFrameOpenOneViewAndAClosedViewMakesRoomForAFreshOne) {
    Start();
    EXPECT_TRUE(Open("Terrain", "Everest"));
    // Refused before any step has run, so the factory must count a view as open from the moment it
    // is created. The next line shows that another item is refused too.
    EXPECT_FALSE(Open("Terrain", "Everest"));
    EXPECT_FALSE(Open("Terrain", "Sahara"));
    app->Step(2);
    EXPECT_EQ(RootsNamed("GUIDetailStandard(Clone)"), 1u);
    EXPECT_EQ(RootsNamed("Model_Everest(Clone)"), 1u);
    EXPECT_EQ(RootsNamed("DetailCamera(Clone)"), 1u);
    EXPECT_EQ(RootsNamed("GUIDetailImageText(Clone)"), 0u);
    // Ref turns false once its object is gone, which proves that these very instances were
    // destroyed and not merely renamed or replaced.
    Ref<GameObject> firstModel(app->Find("Model_Everest(Clone)"));
    Ref<DetailCamera> firstRig(DetailCamera::sole.Get());

    ASSERT_TRUE(app->TapObject("GUIDetailStandard(Clone)/ButtonClose"));
    // Three calls to Open passed a close action, but only the one that opened a view may run it.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(RootsNamed("Model_Everest(Clone)"), 0u);
    EXPECT_EQ(RootsNamed("DetailCamera(Clone)"), 0u);
    EXPECT_FALSE(firstModel);
    EXPECT_FALSE(firstRig);

    ASSERT_TRUE(Open("Terrain", "Everest"));
    app->Step();
    EXPECT_EQ(RootsNamed("GUIDetailStandard(Clone)"), 1u);
    EXPECT_EQ(RootsNamed("Model_Everest(Clone)"), 1u);
    EXPECT_NE(DetailCamera::sole.Get(), nullptr);
}

TEST_F(DetailTest, AModelWithoutDetailOrAMissingViewOpensNothingAndLeavesNothingBehind) {
    WriteResource("BlueprintTerrain/Model_Sahara.json", R"({"name": "Model_Sahara", "components": []})");
    // This removes the file from the test's scratch copy, not from the repository's content.
    std::filesystem::remove(content.Path() / "resources/GUIDetailWeather.json");
    Start();
    // The model's template does load here and only its Detail component is lacking, so an instance
    // made on the way to the refusal has to be cleaned up again.
    EXPECT_FALSE(Open("Terrain", "Sahara"));
    EXPECT_FALSE(Open("Weather", "Beijing"));  // no weather view in this content
    app->Step();
    EXPECT_EQ(RootsNamed("Model_Sahara(Clone)"), 0u);
    EXPECT_EQ(RootsNamed("GUIDetailWeather(Clone)"), 0u);
    EXPECT_TRUE(Open("Terrain", "Everest"));  // and the factory is not left blocked
}

// Neither id is in the fixture's tables. Atlantis gets the standard view through the model written
// here, while Lemuria has no model and falls to the image-text view.
TEST_F(DetailTest, AViewWhoseRowIsMissingKeepsTheTemplateTextsAndStillCloses) {
    WriteResource("BlueprintTerrain/Model_Atlantis.json",
                  R"({"name": "Model_Atlantis", "components": [{"type": "DetailStandard"}]})");
    Start();
    for (const char* id : {"Atlantis", "Lemuria"}) {  // a standard view and an image-text view
        SCOPED_TRACE(id);
        // The fixture's counter runs on across passes, so without this reset the second close
        // would read 2.
        closed = 0;
        ASSERT_TRUE(Open("Terrain", id));
        app->Step(3);
        const bool standard = std::string(id) == "Atlantis";
        const std::string root = standard ? "GUIDetailStandard(Clone)" : "GUIDetailImageText(Clone)";
        EXPECT_EQ(TextOf(root + (standard ? "/PanelContent/TextName" : "/Panel/TextLocalName")), "");
        EXPECT_EQ(TextOf(root + (standard ? "/PanelContent/TextNameTitle" : "/Panel/TextNameTitle")), "英文");
        ASSERT_TRUE(app->TapObject(root + (standard ? "/ButtonClose" : "/Panel/ButtonClose")));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(app->Find(root), nullptr);
        EXPECT_EQ(app->Find("Model_Atlantis(Clone)"), nullptr);
        EXPECT_EQ(DetailCamera::sole.Get(), nullptr);
    }
}

TEST_F(DetailTest, AFillThatArrivesAfterTheViewClosedWritesNothingAndFailsNothing) {
    WriteClip("AudioClip_Terrain_CN/Everest_cn", 1);
    WriteClip("AudioClip_Terrain_CN/Sahara_cn", 1);
    Start();
    // Everest covers the standard view and Sahara the image-text view, each destroyed before a
    // single step has run.
    for (const char* id : {"Everest", "Sahara"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Open("Terrain", id));
        GameObject* view = app->Find(std::string(id) == "Everest" ? "GUIDetailStandard(Clone)" : "GUIDetailImageText(Clone)");
        ASSERT_NE(view, nullptr);
        GameObject::Destroy(view);  // gone before the row has been read
        // Clears lines logged while opening, so the checks below see only what the late fill
        // writes.
        Log::ClearRecent();
        app->Step(4);
        EXPECT_FALSE(app->LogContains("***********"));
        EXPECT_FALSE(app->LogContains("[error]"));
        EXPECT_TRUE(Open("Terrain", "Sahara"));
        app->Step();
        GameObject::Destroy(app->Find("GUIDetailImageText(Clone)"));
        // Only the Everest pass has a model. It is a root of its own, so it is cleared here if it
        // outlived its view.
        if (GameObject* model = app->Find("Model_Everest(Clone)")) GameObject::Destroy(model);
        DetailCamera::TryDestroy();
        app->Step();
    }
}

TEST_F(DetailTest, TheRigHidesItsGroundForModelsThatStandOnTheirOwn) {
    WriteResource("BlueprintAnimal/Model_Panda.json", R"({"name": "Model_Panda", "components": [{"type": "DetailStandard"}]})");
    Start();
    struct Case {
        const char* category;
        const char* id;
        bool ground;
    };
    for (const Case& c : {Case{"Terrain", "Everest", false}, Case{"Universe", "Mars", false}, Case{"Animal", "Panda", true}}) {
        SCOPED_TRACE(c.category);
        ASSERT_TRUE(Open(c.category, c.id));
        app->Step(2);
        ASSERT_NE(DetailCamera::sole.Get(), nullptr);
        EXPECT_EQ(DetailCamera::sole->GoLandParent->ActiveSelf(), c.ground);
        // Hiding is done on the parent alone. The ground object's own flag stays on, so switching
        // the parent is enough to show it again.
        EXPECT_TRUE(DetailCamera::sole->GoLand->ActiveSelf());
        ASSERT_NE(DetailCamera::Get(), nullptr);
        // The rig's camera starts 1.5 from (0, 0.4, 0), looking down at it.
        const Vector3 eye = DetailCamera::sole->TransformCamera->Position();
        EXPECT_NEAR((eye - Vector3{0, 0.4f, 0}).Magnitude(), 1.5f, 1e-3f);
        EXPECT_GT(eye.y, 0.4f);
        // Closing here also makes room for the next category, whose Open would otherwise be
        // refused.
        ASSERT_TRUE(app->TapObject("GUIDetailStandard(Clone)/ButtonClose"));
    }
}

}  // namespace
}  // namespace globe::app::test
