// The earth-structure model: its labels shown half a second after the closed globe appears, a tap that
// opens the globe and hides them half a second later, rapid taps that each apply their own value, the
// labels following their points through the detail camera, and the labels going with the model.
#include "tests/shows/ShowFixture.h"

#include "app/shows/TargetStructureoftheearth.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Template.h"

namespace globe::app::test {
namespace {

class EarthStructureTest : public ShowTest {
protected:
    void SetUp() override {
        Start();
        DetailCamera::Create();
        model = Part("Model_StructureOfTheEarth");
        auto* collider = model->AddComponent<SphereCollider>();
        collider->center = {0, 0.4f, 0};
        collider->radius = 0.35f;
        earth = model->AddComponent<TargetStructureoftheearth>();
        earth->mAnimator = AnimatorWith(Part("Layers", model), {"pose"});
        for (int i = 0; i < 4; ++i) {
            GameObject* p = Part("Point" + std::to_string(i), model);
            p->transform()->SetLocalPosition({0.03f, 0.4f + 0.08f * static_cast<float>(i), -0.1f});
            earth->UIsPointWorld.push_back(p->transform());
        }
        app->Step();
        RestartClock();
        ui = earth->SUI.Get();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->RectTrans.size(), 4u);
    }

    // How many of the four labels show.
    int LabelsShown() const {
        int n = 0;
        for (const auto& r : ui->RectTrans) n += r && r->gameObject()->ActiveSelf();
        return n;
    }
    void TapGlobe() {
        Camera* camera = DetailCamera::Get();
        const Vector3 p = camera->WorldToScreenPoint(model->transform()->TransformPoint({0, 0.4f, 0}));
        app->Tap({p.x, p.y});
    }

    GameObject* model = nullptr;
    TargetStructureoftheearth* earth = nullptr;
    TargetStructureoftheearthUI* ui = nullptr;
};

TEST_F(EarthStructureTest, TheLabelsShowHalfASecondAfterTheClosedGlobeAndATapOpensItAndHidesThemHalfASecondLater) {
    EXPECT_EQ(LabelsShown(), 0);
    AdvanceTo(0.55);
    EXPECT_EQ(LabelsShown(), 4);
    TapGlobe();
    EXPECT_TRUE(earth->open);
    EXPECT_TRUE(earth->mAnimator->GetBool("pose"));
    EXPECT_EQ(LabelsShown(), 4);
    app->Advance(0.5f);
    EXPECT_EQ(LabelsShown(), 0);
    TapGlobe();
    EXPECT_FALSE(earth->mAnimator->GetBool("pose"));
    app->Advance(0.5f);
    EXPECT_EQ(LabelsShown(), 4);
}

TEST_F(EarthStructureTest, WithAnotherMainCameraATapThroughTheDetailCameraStillCountsOnce) {
    ASSERT_EQ(Camera::Main(), ArCameraAsMain());
    AdvanceTo(0.6);
    TapGlobe();
    EXPECT_TRUE(earth->open);
    TapGlobe();
    EXPECT_FALSE(earth->open);
}

TEST_F(EarthStructureTest, RapidTapsEachApplyTheirOwnValueWhenTheirHalfSecondIsOver) {
    AdvanceTo(0.6);
    earth->OnMouseUpAsButton();  // open
    app->Advance(0.2f);
    earth->OnMouseUpAsButton();  // closed again
    app->Advance(0.35f);         // the first tap's wait is over, the second's is not
    EXPECT_EQ(LabelsShown(), 0);
    app->Advance(0.2f);
    EXPECT_EQ(LabelsShown(), 4);
    EXPECT_FALSE(earth->open);
}

TEST_F(EarthStructureTest, EachLabelStandsOnItsPointAndShrinksWithItsDistanceFromTheCamera) {
    AdvanceTo(0.6);
    Camera* camera = DetailCamera::Get();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Transform* point = earth->UIsPointWorld[i].Get();
        RectTransform* label = ui->RectTrans[i].Get();
        const Vector3 screen = camera->WorldToScreenPoint(point->Position());
        const Vector3 at = label->Position();
        EXPECT_NEAR(at.x, screen.x, 0.5f);
        EXPECT_NEAR(at.y, screen.y, 0.5f);
        const float distance = Vector3::Distance(point->Position(), camera->transform()->Position());
        EXPECT_NEAR(label->LocalScale().x, ui->ScaleOfDistance / distance, 1e-4f);
    }
}

TEST_F(EarthStructureTest, TheLabelsGoWithTheModel) {
    GameObject* labels = earth->GoUI.Get();
    ASSERT_NE(labels, nullptr);
    Ref<GameObject> ref(labels);
    GameObject::Destroy(model);
    app->Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace globe::app::test
