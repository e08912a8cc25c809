// The rocket launch: the map, road, truck, tower and rocket of the launch site at their times and the
// launch that follows; the launch's effects, animations and stages falling away in turn until the
// satellite shows; a stage without its renderer that stops the launch with an error.
#include "tests/shows/ShowFixture.h"

#include "app/shows/VMSScienceRocketA.h"
#include "app/shows/VMSScienceRocketB.h"

#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace globe::app::test {
namespace {

// Runs the launch site's two scripts on hand-built scene parts with 0.01 s frames and polls what
// they do to those parts. BuildLaunch makes the flight and its stages for each test. The first
// test hands that launch to the site script, whose timeline ends by starting it, while the other
// two call RocketClick themselves. The engine has to be started before parts are built, and the
// clock restarted just before the timeline begins, because the times count from there. Positions
// reached by a move are compared within 0.001 units rather than exactly.
bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-3f; }

class RocketShowTest : public ShowTest {
protected:
    // The launch: its effects, stages and satellite; the third stage drawn by its own renderer.
    VMSScienceRocketB* BuildLaunch(GameObject* model, bool stageRenderer = true) {
        launch = model->AddComponent<VMSScienceRocketB>();
        GameObject* flight = Part("Flight", model);
        // The controller has to know "pose" (false at first), since the test watches this
        // parameter turn true.
        launch->rocketLaunchAnimation = AnimatorWith(flight, {"pose"});
        launch->rocketSatelliteAnimation = AnimatorWith(Part("Fairing", flight), {"pose"});
        // The loop runs over pointers to members, so one body fills the five stage fields. The
        // stages hang below the flight and go with it when it is destroyed.
        for (auto field : {&VMSScienceRocketB::RocketPart1, &VMSScienceRocketB::RocketPart2, &VMSScienceRocketB::RocketPart3,
                           &VMSScienceRocketB::RocketPart4, &VMSScienceRocketB::RocketPart5})
            launch->*field = Part("Stage", flight);
        // The launch hides the third stage by switching off its renderer, not the object. Leaving
        // the renderer out sets up the error case.
        if (stageRenderer) launch->RocketPart3->AddComponent<MeshRenderer>();
        launch->RocketLaunchEffect1 = Part("Flame", flight, false);
        launch->RocketLaunchEffect2 = Part("Smoke", model, false);
        // Satellite and smoke hang on the model, not on the flight, so they outlast the flight's
        // removal at 11.5 s.
        launch->Satellite = Part("Satellite", model, false);
        flightRef = flight;
        return launch;
    }

    // Tests false once the flight is destroyed, which a raw pointer could not tell.
    Ref<GameObject> flightRef;
    VMSScienceRocketB* launch = nullptr;
};

TEST_F(RocketShowTest, TheSiteAssemblesAndTheRocketIsBroughtToTheTowerBeforeItsLaunch) {
    Start("zh-CN", 0.01f);
    GameObject* model = Part("Model_WenchangLaunchSite");
    auto* site = model->AddComponent<VMSScienceRocketA>();
    BuildLaunch(model);
    site->chineseModelsRocketContent = launch;
    site->chinaMap = Part("Map", model, false);
    site->road = Part("Road", model, false);
    GameObject* strip = Part("Strip", site->road.Get());
    // A z scale of 0 is the rolled-up road. It grows to 1 between 6 s and 7 s, so it is near 0.5
    // at 6.5 s.
    strip->transform()->SetLocalScale({1, 1, 0});
    site->roadScale = strip->transform();
    site->launchTower = Part("Tower", model, false);
    site->animatorLaunchTower = AnimatorWith(site->launchTower.Get(), {"launch"});
    site->rocket = Part("Rocket", model, false);
    site->rocket->transform()->SetLocalPosition({0, 0.6f, 0});
    site->truck = Part("Truck", model, false);
    site->truck->transform()->SetLocalPosition({0.18f, 0.1328935f, 0.6f});
    // Held apart from the script's field, so the last moments can ask whether the truck itself
    // still exists.
    Ref<GameObject> truck = site->truck;
    RestartClock();
    const Vector3 atTower{0.18f, 0.1328935f, -1.05f}, away{-1.73f, 0.1328935f, -1.03f};
    // The map, due at 1 s, must be absent at 0.96 s and present at 1.12 s. The half-rolled road is
    // passing through its state, so it is marked not fresh and checked at 6.5 s only.
    ExpectMoments({
        {1, "the map of China", [&] { return site->chinaMap->ActiveSelf(); }},
        {6, "the road", [&] { return site->road->ActiveSelf(); }},
        {6.5, "the road half rolled out", [&] { return std::abs(strip->transform()->LocalScale().z - 0.5f) < 0.1f; }, false},
        {7, "the truck and the tower", [&] { return site->truck->ActiveSelf() && site->launchTower->ActiveSelf() && strip->transform()->LocalScale() == Vector3::one; }},
        {9.5, "the truck at the tower", [&] { return Near(truck->transform()->LocalPosition(), atTower); }},
        {12, "the rocket", [&] { return site->rocket->ActiveSelf(); }},
        {13, "the tower opens", [&] { return site->animatorLaunchTower->GetBool("launch"); }},
        {14, "the rocket stands in the tower", [&] { return Near(site->rocket->transform()->LocalPosition(), Vector3::zero); }},
        {16.5, "the truck drove off", [&] { return truck && Near(truck->transform()->LocalPosition(), away); }},
        {17, "the launch begins and the truck goes", [&] { return launch->RocketLaunchEffect1->ActiveSelf() && !truck; }},
    });
}

TEST_F(RocketShowTest, TheStagesFallAwayInTurnAndTheSatelliteShowsAtTheEnd) {
    Start("zh-CN", 0.01f);
    GameObject* model = Part("Model_WenchangLaunchSite");
    BuildLaunch(model);
    auto* stage3 = launch->RocketPart3->GetComponent<MeshRenderer>();
    app->Step();
    EXPECT_FALSE(launch->RocketLaunchEffect1->ActiveSelf());  // nothing before the click
    RestartClock();
    launch->RocketClick();
    EXPECT_TRUE(launch->RocketLaunchEffect1->ActiveSelf());
    // True only when every listed part is inactive, so the boosters' moment needs both gone.
    auto hidden = [&](std::initializer_list<Ref<GameObject> VMSScienceRocketB::*> parts) {
        for (auto p : parts)
            if ((launch->*p)->ActiveSelf()) return false;
        return true;
    };
    // Times count from the click. The last moment must not touch the stages, because they went
    // with the flight.
    ExpectMoments({
        {0.5, "the smoke and the lift-off", [&] { return launch->RocketLaunchEffect2->ActiveSelf() && launch->rocketLaunchAnimation->GetBool("pose"); }},
        {1.5, "the fairing", [&] { return launch->rocketSatelliteAnimation->GetBool("pose"); }},
        {2.5, "the third stage no longer drawn", [&] { return !stage3->Enabled() && launch->RocketPart3->ActiveSelf(); }},
        {3.5, "the first stage gone", [&] { return hidden({&VMSScienceRocketB::RocketPart1}); }},
        {4.5, "the boosters gone", [&] { return hidden({&VMSScienceRocketB::RocketPart4, &VMSScienceRocketB::RocketPart5}); }},
        {5.5, "the second stage gone", [&] { return hidden({&VMSScienceRocketB::RocketPart2}); }},
        {11.5, "the flight gone and the satellite", [&] { return !flightRef && launch->Satellite->ActiveSelf(); }},
    });
}

TEST_F(RocketShowTest, AThirdStageWithoutARendererStopsTheLaunchWithAnError) {
    Start("zh-CN", 0.01f);
    BuildLaunch(Part("Model_WenchangLaunchSite"), false);
    RestartClock();
    launch->RocketClick();
    // Past 11.5 s, when a complete launch would have shown the satellite.
    AdvanceTo(13);
    EXPECT_TRUE(app->LogContains("VMSScienceRocketB.RocketPart3's renderer is missing"));
    // The third stage's turn at 2.5 s comes before the first stage's at 3.5 s, so an error there
    // leaves the first stage showing.
    EXPECT_TRUE(launch->RocketPart1->ActiveSelf());
    EXPECT_FALSE(launch->Satellite->ActiveSelf());
    EXPECT_TRUE(flightRef);
}

}  // namespace
}  // namespace globe::app::test
