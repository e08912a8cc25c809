// The animal shows: the panda's bamboo, walk, sitting, eating and standing at their times (its parts
// hidden first whatever the template said), a panda without its animator that stops where it was
// needed; the polar bear's run with its ice, fish and sounds, a tap on its collider after a run, and a
// run started while another runs that plays on its own.
#include "tests/shows/ShowFixture.h"

#include "app/shows/VMSAnimalPanda.h"
#include "app/shows/VMSAnimalPolarBear.h"

#include "engine/physics/BoxCollider.h"

namespace globe::app::test {
namespace {

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) { return Vector3::Distance(a, b) < tolerance; }

class PandaShowTest : public ShowTest {
protected:
    // The panda's model with every part shown, as a careless template might leave them.
    VMSAnimalPanda* Build(bool withAnimator = true) {
        GameObject* model = Part("Model_GiantPanda");
        panda = model->AddComponent<VMSAnimalPanda>();
        panda->PandaCompilations = Part("PandaCompilations", model);
        GameObject* body = Part("PandaModel", panda->PandaCompilations.Get());
        panda->PandaModel = body;
        panda->pandaTransform = body->transform();
        for (auto field : {&VMSAnimalPanda::Bamboo, &VMSAnimalPanda::Bamboo2, &VMSAnimalPanda::Bamboo3, &VMSAnimalPanda::CubeMask})
            panda->*field = Part("Part", model);
        GameObject* from = Part("From", model);
        from->transform()->SetLocalPosition({0, 0, 0.6f});
        GameObject* to = Part("To", model);
        to->transform()->SetLocalPosition({0, 0, -0.1f});
        panda->fromPoint = from->transform();
        panda->toPoint = to->transform();
        if (withAnimator) panda->animator = AnimatorWith(body, {"idle", "sitdown", "eat", "standup"});
        panda->myAudioSource = PlayerWith(model, 3);
        RestartClock();
        return panda;
    }
    bool Is(const char* parameter) const { return panda->animator->GetBool(parameter); }

    VMSAnimalPanda* panda = nullptr;
};

TEST_F(PandaShowTest, ThePandaWalksInSitsEatsAndStandsAtItsTimes) {
    Start("zh-CN", 0.01f);
    Build();
    Ref<GameObject> mask = panda->CubeMask;
    Transform* body = panda->pandaTransform.Get();
    app->Step();
    for (auto field : {&VMSAnimalPanda::PandaCompilations, &VMSAnimalPanda::PandaModel, &VMSAnimalPanda::Bamboo,
                       &VMSAnimalPanda::Bamboo2, &VMSAnimalPanda::Bamboo3})
        EXPECT_FALSE((panda->*field)->ActiveSelf());
    EXPECT_TRUE(mask);
    ExpectMoments({
        {2, "the set and the first bamboo show", [&] { return panda->PandaCompilations->ActiveSelf() && panda->Bamboo->ActiveSelf(); }},
        {2.5, "the second bamboo shows", [&] { return panda->Bamboo2->ActiveSelf(); }},
        {4.5, "the panda shows at its start and the mask goes",
         [&] { return panda->PandaModel->ActiveSelf() && !mask && Vector3::Distance(body->Position(), panda->fromPoint->Position()) < 0.02f; }},
        {6.5, "half way in", [&] { return Near(body->Position(), {0, 0, 0.25f}, 0.03f); }, false},
        {8, "it stands", [&] { return Is("idle"); }},
        {8.6, "it arrived", [&] { return Near(body->Position(), panda->toPoint->Position()); }, false},
        {10, "it sits down", [&] { return !Is("idle") && Is("sitdown"); }},
        {11, "it eats the third bamboo", [&] { return Is("eat") && !Is("sitdown") && panda->Bamboo3->ActiveSelf(); }},
        {13, "its sound plays", [&] { return panda->myAudioSource->IsPlaying(); }},
        {18, "it stands up, the bamboo eaten", [&] { return Is("standup") && !Is("eat") && !panda->Bamboo3->ActiveSelf(); }},
        {20, "it stands again", [&] { return !Is("standup") && Is("idle"); }},
    });
}

TEST_F(PandaShowTest, WithoutItsAnimatorThePandaStopsWhenItShouldStandWithAnError) {
    Start("zh-CN", 0.01f);
    Build(false);
    AdvanceTo(9);
    EXPECT_TRUE(panda->PandaModel->ActiveSelf());
    EXPECT_TRUE(app->LogContains("VMSAnimalPanda.animator is missing"));
    AdvanceTo(22);
    EXPECT_FALSE(panda->Bamboo3->ActiveSelf());
    EXPECT_FALSE(panda->myAudioSource->IsPlaying());
}

class PolarBearTest : public ShowTest {
protected:
    // The bear's model in front of the detail camera, with its tap box on the root, in a scene whose main
    // camera is the AR camera, as in the app.
    void Build() {
        Camera* ar = ArCameraAsMain();
        DetailCamera::Create();
        EXPECT_EQ(Camera::Main(), ar);
        model = Part("Model_PolarBear");
        auto* box = model->AddComponent<BoxCollider>();
        box->center = {0, 0.4f, 0};
        box->size = {0.4f, 0.4f, 0.4f};
        bear = model->AddComponent<VMSAnimalPolarBear>();
        bear->myBoxCollider = box;
        bear->animator = AnimatorWith(Part("Bear", model), {"pose"});
        bear->iceHide = Part("Ice", model);
        bear->Fish = Part("Fish", model, false);
        bear->HitIceAudioSource = PlayerWith(Part("HitIce", model), 0.5f);
        bear->BearEatSource = PlayerWith(Part("Eat", model), 0.5f);
        RestartClock();
    }
    void TapBear() {
        const Vector3 p = DetailCamera::Get()->WorldToScreenPoint(model->transform()->TransformPoint({0, 0.4f, 0}));
        app->Tap({p.x, p.y});
    }
    int IceBroken() const {
        int n = 0;
        for (Transform* c : model->transform()->Children()) n += c->gameObject()->Name() == "Animal_PolarBearIce(Clone)";
        return n;
    }
    bool Posed() const { return bear->animator->GetBool("pose"); }
    bool TapOn() const { return bear->myBoxCollider->Enabled(); }
    bool Settled() const { return !Posed() && TapOn() && bear->iceHide->ActiveSelf() && !bear->Fish->ActiveSelf(); }
    // The moments of one run that starts at `start`.
    std::vector<Moment> Run(double start) {
        return {
            {start + 3, "the ice breaks under the bear", [this] { return IceBroken() > 0; }},
            {start + 4, "the ice part goes with a crack", [this] { return !bear->iceHide->ActiveSelf() && bear->HitIceAudioSource->IsPlaying(); }},
            {start + 5.5, "a fish is caught and eaten", [this] { return bear->Fish->ActiveSelf() && bear->BearEatSource->IsPlaying(); }},
            {start + 7, "the fish is gone", [this] { return !bear->Fish->ActiveSelf(); }},
            {start + 8, "the bear settles and can be tapped", [this] { return Settled(); }},
        };
    }

    GameObject* model = nullptr;
    VMSAnimalPolarBear* bear = nullptr;
};

TEST_F(PolarBearTest, TheBearRunsWhenItAppearsAndAgainOnATapOfItsCollider) {
    Start("zh-CN", 0.01f);
    Build();
    app->Step();
    EXPECT_TRUE(Posed());
    EXPECT_FALSE(TapOn());
    ExpectMoments(Run(0));
    AdvanceTo(9);
    TapBear();
    EXPECT_TRUE(Posed());
    EXPECT_FALSE(TapOn());
    RestartClock();
    ExpectMoments(Run(0));
}

TEST_F(PolarBearTest, ARunStartedWhileOneRunsPlaysOnItsOwnAndTheBearEndsSettled) {
    Start("zh-CN", 0.01f);
    Build();
    AdvanceTo(2);
    bear->OnMouseUpAsButton();  // a tap that reaches the bear while its collider is off
    auto crack = [this] { return !bear->iceHide->ActiveSelf() && bear->HitIceAudioSource->IsPlaying(); };
    auto fish = [this] { return bear->Fish->ActiveSelf() && bear->BearEatSource->IsPlaying(); };
    ExpectMoments({
        {3, "the first run breaks the ice", [this] { return IceBroken() == 1; }},
        {4, "the first crack", crack},
        {5, "the second run breaks it again", [this] { return IceBroken() == 2; }},
        {5.5, "the first fish", fish},
        {6, "the second crack", crack},
        {7, "the first fish is eaten", [this] { return !bear->Fish->ActiveSelf(); }},
        {7.5, "the second fish", fish},
        // The first run's end settles the bear, the second run's fish with it; the second run's own
        // steps after that change nothing more.
        {8, "the first run ends", [this] { return Settled(); }},
    });
    AdvanceTo(9.12);
    EXPECT_TRUE(Settled());
    AdvanceTo(10.12);
    EXPECT_TRUE(Settled());
    AdvanceTo(14);
    EXPECT_EQ(IceBroken(), 0);  // each piece of broken ice goes by itself
    EXPECT_TRUE(Settled());
}

}  // namespace
}  // namespace globe::app::test
