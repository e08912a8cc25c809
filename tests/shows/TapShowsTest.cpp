// The members that answer taps and animation events: the people's doll that grows in and starts its
// animation on a tap of its model, the event that clears it again through DollAnimatorEvent (and
// stays quiet for a target without the receiver), and the lightning that strikes as the model appears
// and on each tap.
#include "tests/shows/ShowFixture.h"

#include "app/shows/DollAnimatorEvent.h"
#include "app/shows/HumanityDollControl.h"
#include "app/shows/WestAsiaLightning.h"

#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace globe::app::test {
namespace {

class TapShowTest : public ShowTest {
protected:
    // A model in front of the detail camera with a tap box on its root, in a scene whose main camera is
    // the AR camera, as in the app.
    GameObject* TappableModel(const std::string& name) {
        Camera* ar = ArCameraAsMain();
        DetailCamera::Create();
        EXPECT_EQ(Camera::Main(), ar);
        model = Part(name);
        auto* box = model->AddComponent<BoxCollider>();
        box->center = {0, 0.4f, 0};
        box->size = {0.4f, 0.4f, 0.4f};
        return model;
    }
    void TapModel() {
        const Vector3 p = DetailCamera::Get()->WorldToScreenPoint(model->transform()->TransformPoint({0, 0.4f, 0}));
        app->Tap({p.x, p.y});
    }
    int Children(const std::string& name) const {
        int n = 0;
        for (Transform* c : model->transform()->Children()) n += c->gameObject()->Name() == name;
        return n;
    }
    GameObject* model = nullptr;
};

TEST_F(TapShowTest, TheDollGrowsInAfterFourSecondsATapStartsItAndItsAnimationEventClearsIt) {
    Start("zh-CN", 0.01f);
    TappableModel("Model_Han");
    auto* control = model->AddComponent<HumanityDollControl>();
    GameObject* doll = Part("Doll", model, false);
    control->ChinaDoll = doll;
    control->animator = AnimatorWith(doll, {"start"});
    // The doll's animation ends with an event that reaches the control through DollAnimatorEvent.
    auto* event = doll->AddComponent<DollAnimatorEvent>();
    event->MyTargetDoll = model;
    event->MethodName = "InlitialiseAnimator";
    RestartClock();
    ExpectMoments({
        {4, "the doll shows", [&] { return doll->ActiveSelf() && doll->transform()->LocalScale().x < 0.2f; }},
        {4.5, "half grown", [&] { return std::abs(doll->transform()->LocalScale().x - 0.5f) < 0.1f; }, false},
        {5, "full size", [&] { return doll->transform()->LocalScale() == Vector3::one; }},
    });
    EXPECT_FALSE(control->animator->GetBool("start"));
    TapModel();
    EXPECT_TRUE(control->animator->GetBool("start"));
    event->EventAnimator();
    EXPECT_FALSE(control->animator->GetBool("start"));
    TapModel();
    EXPECT_TRUE(control->animator->GetBool("start"));
}

TEST_F(ShowTest, AnAnimationEventWithoutATargetOrAReceiverDoesNothingAndLogsNothing) {
    Start();
    GameObject* doll = Part("Doll");
    auto* event = doll->AddComponent<DollAnimatorEvent>();
    event->MethodName = "InlitialiseAnimator";
    event->EventAnimator();  // no target
    event->MyTargetDoll = Part("Plain");
    event->EventAnimator();  // a target without the receiver
    app->Step();
    EXPECT_FALSE(app->LogContains("InlitialiseAnimator"));
}

TEST_F(TapShowTest, LightningStrikesWhenTheModelAppearsAndOnEachTapAndEachFlashGoesByItself) {
    Start("zh-CN", 0.01f);
    TappableModel("Model_WestAsia");
    model->AddComponent<WestAsiaLightning>();
    const std::string flash = "Nature_LightningEffect(Clone)";
    app->Step();
    EXPECT_EQ(Children(flash), 1);
    AdvanceTo(1);
    EXPECT_EQ(Children(flash), 0);  // a flash lasts 0.4 s
    TapModel();
    TapModel();
    EXPECT_EQ(Children(flash), 2);
    AdvanceTo(2);
    EXPECT_EQ(Children(flash), 0);
}

TEST_F(ShowTest, WithoutItsTemplateTheLightningLogsAnError) {
    std::filesystem::remove(content.Path() / "resources/Nature_LightningEffect.json");
    Start();
    Part("Model_WestAsia")->AddComponent<WestAsiaLightning>();
    app->Step();
    EXPECT_TRUE(app->LogContains("no template Nature_LightningEffect"));
}

}  // namespace
}  // namespace globe::app::test
