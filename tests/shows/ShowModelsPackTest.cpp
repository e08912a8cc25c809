// The show models of the built content pack opened as the detail factory opens them: each template and
// sub-template loads without a problem, stays under a few hundred primitives, and its show plays to its
// end with no warning or error in the log.
#include "app/content/DataDefine.h"
#include "app/detail/GUIDetail.h"
#include "app/shows/VMSAnimalPanda.h"
#include "app/shows/VMSAnimalPolarBear.h"
#include "app/shows/VMSBuildingsTiananmenA.h"
#include "app/shows/VMSScienceRocketB.h"
#include "tests/support/TestApp.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

// Loads the pack's real templates and plays their shows in a headless app, judging them by the
// scene they leave and by the log. One test only instantiates templates and counts their renderers
// through the whole hierarchy. The other two open a model through GUIDetail::TryCreate, advance
// game time, and either inspect the finished show or destroy the model midway. The log is shared
// state: it is cleared at the point from which messages should count, and Complaints then picks
// out the warnings and errors. DataDefine::SortTemp is global too and has to be set before each
// TryCreate.
int Renderers(GameObject* o) {
    int n = o->GetComponent<MeshRenderer>() ? 1 : 0;
    for (Transform* c : o->transform()->Children()) n += Renderers(c->gameObject());
    return n;
}

// The warnings and errors logged since the last clear.
std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const std::string& line : Log::Recent())
        if (line.starts_with("[warning]") || line.starts_with("[error]")) out.push_back(line);
    return out;
}

TEST(ShowModelsPack, TheTemplatesLoadCleanlyAndStayUnderAFewHundredPrimitives) {
    globe::test::TestApp app({.boot = false});
    for (const char* path : {"BlueprintAnimal/Model_GiantPanda", "BlueprintAnimal/Model_PolarBear", "BlueprintBuilding/Model_Tiananmen",
                             "Building_tiananmenrostrumB", "Building_tiananmenrostrumC", "BlueprintBuilding/Model_WenchangLaunchSite",
                             "Animal_PolarBearIce"}) {
        SCOPED_TRACE(path);
        auto t = Resources::Load<Template>(path);
        // Stops the test here, since the next lines use the template.
        ASSERT_NE(t, nullptr);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the problems themselves.
        EXPECT_EQ(t->Problems(), std::vector<std::string>{});
        // Cleared after loading, so the check below covers instantiation alone.
        Log::ClearRecent();
        GameObject* o = t->Instantiate();
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        EXPECT_GE(Renderers(o), 3);
        EXPECT_LT(Renderers(o), 300);
        // No frame is stepped in this test, so the instance is removed at once, before the next
        // template is instantiated.
        GameObject::DestroyImmediate(o);
    }
}

// One show to play: the category goes into SortTemp, and the id both opens the model and forms its
// name, as in "Model_PolarBear(Clone)".
struct ShowCase {
    const char* category;
    const char* id;
    double seconds;  // the show's length
    // Gets the live model, already checked for null. An ASSERT inside it leaves only this
    // function, so the complaints check and the remaining cases still run.
    std::function<void(GameObject* model)> atEnd;
};

TEST(ShowModelsPack, EachShowPlaysToItsEndInTheDetailViewWithoutAComplaint) {
    const ShowCase cases[] = {
        {"Animal", "GiantPanda", 21,
         [](GameObject* model) {
             auto* panda = model->GetComponent<VMSAnimalPanda>();
             ASSERT_NE(panda, nullptr);
             EXPECT_TRUE(panda->PandaModel->ActiveInHierarchy());
             EXPECT_LT(Vector3::Distance(panda->pandaTransform->Position(), panda->toPoint->Position()), 1e-3f);
             EXPECT_TRUE(panda->animator->GetBool("idle"));
             // The script sets the parameter, but the state changes only if the animator's
             // controller follows it, so both are checked.
             EXPECT_EQ(panda->animator->CurrentStateName(), "idle");
         }},
        {"Animal", "PolarBear", 9,
         [](GameObject* model) {
             auto* bear = model->GetComponent<VMSAnimalPolarBear>();
             ASSERT_NE(bear, nullptr);
             EXPECT_TRUE(bear->myBoxCollider->Enabled());
             EXPECT_TRUE(bear->iceHide->ActiveSelf());
             EXPECT_EQ(bear->animator->CurrentStateName(), "stand");
         }},
        {"Building", "Tiananmen", 59,
         [](GameObject* model) {
             auto* show = model->GetComponent<VMSBuildingsTiananmenA>();
             ASSERT_NE(show, nullptr);
             // The two lines below go through this reference, so it must be valid first.
             ASSERT_TRUE(show->myChineseBuildingsModelsParade);
             EXPECT_FALSE(show->myChineseBuildingsModelsParade->ParadeYanhuo2);
             EXPECT_FALSE(show->myChineseBuildingsModelsParade->myAudioSourceBGM2->IsPlaying());
         }},
        {"Building", "WenchangLaunchSite", 30,
         [](GameObject* model) {
             // The site timeline starts the launch at 17 s and the satellite shows 11.5 s later,
             // at 28.5 s, within this case's 30 s. A missing child gives null and fails the
             // assertion instead of being dereferenced.
             GameObject* satellite = model->transform()->Find("Satellite") ? model->transform()->Find("Satellite")->gameObject() : nullptr;
             ASSERT_NE(satellite, nullptr);
             EXPECT_TRUE(satellite->ActiveSelf());
             EXPECT_EQ(model->transform()->Find("Site/rocket/Flight"), nullptr);
         }},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A new app for each case, so no objects or timers carry over from the show before.
        globe::test::TestApp app({.frameTime = 0.02f, .boot = false});
        DataDefine::SortTemp = c.category;
        // Cleared before the model is created, so complaints from opening it count as well.
        Log::ClearRecent();
        ASSERT_TRUE(GUIDetail::TryCreate(c.id, [] {}));
        app.Advance(static_cast<float>(c.seconds));
        GameObject* model = app.Find(std::string("Model_") + c.id + "(Clone)");
        ASSERT_NE(model, nullptr);
        c.atEnd(model);
        std::vector<std::string> complaints;
        for (const std::string& line : Complaints())
            // The items' tables and narration land separately; the show itself must not complain.
            if (line.find("Text_") == std::string::npos && line.find("AudioClip") == std::string::npos) complaints.push_back(line);
        EXPECT_EQ(complaints, std::vector<std::string>{});
    }
    DataDefine::SortTemp.clear();
}

TEST(ShowModelsPack, AModelClosedInTheMiddleOfItsShowStopsItQuietly) {
    struct Case {
        const char* category;
        const char* id;
        float at;  // while parts move
    };
    // The times fall inside moves. At 8 s the launch site's truck is on its way to the tower (7 to
    // 9.5 s), and at 19 s the launch has run for 2 s, between the fairing and the third stage.
    for (const Case& c : {Case{"Animal", "GiantPanda", 6}, Case{"Animal", "PolarBear", 3.5f}, Case{"Building", "Tiananmen", 9},
                          Case{"Building", "Tiananmen", 21}, Case{"Building", "WenchangLaunchSite", 8},
                          Case{"Building", "WenchangLaunchSite", 19}}) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.at << " s");
        globe::test::TestApp app({.frameTime = 0.02f, .boot = false});
        DataDefine::SortTemp = c.category;
        ASSERT_TRUE(GUIDetail::TryCreate(c.id, [] {}));
        app.Advance(c.at);
        GameObject* model = app.Find(std::string("Model_") + c.id + "(Clone)");
        ASSERT_NE(model, nullptr);
        // Only what is logged from the destruction onward matters here.
        Log::ClearRecent();
        GameObject::Destroy(model);
        // Steps left waiting by the closed show would come due in this time: the launch site
        // closed at 8 s had 22 of its 30 s to go.
        app.Advance(40);
        EXPECT_EQ(app.Find(std::string("Model_") + c.id + "(Clone)"), nullptr);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
    }
    DataDefine::SortTemp.clear();
}

}  // namespace
}  // namespace globe::app::test
