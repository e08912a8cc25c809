// The solar-term sound loops: a sound restarted on a fixed period (also when its clip is longer), a
// sound and an animation that restart together, and a figure that walks in and then starts to move.
#include "tests/shows/ShowFixture.h"

#include "app/shows/AnimationSoundAlign.h"
#include "app/shows/Chunfen4BirdSoundControl.h"
#include "app/shows/Chushu14swallow.h"
#include "app/shows/WalkStop24Term.h"

#include <cmath>
#include <vector>

namespace globe::app::test {
namespace {

// Rounds the recorded start times to the nearest tenth of a second.
std::vector<double> Rounded(const std::vector<double>& times) {
    std::vector<double> out;
    for (double t : times) out.push_back(std::round(t * 10) / 10);
    return out;
}

TEST_F(ShowTest, SoundLoopsRestartTheirClipOnTheirPeriodForAsLongAsTheModelExists) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, AudioSource*)> add;
        std::vector<double> starts;  // within 12 s
    };
    const Case cases[] = {
        {"swallows every 5 s", [](GameObject* o, AudioSource* p) { o->AddComponent<Chushu14swallow>()->audioSource = p; }, {0, 5, 10}},
        {"birds every 3 s", [](GameObject* o, AudioSource* p) { o->AddComponent<Chunfen4BirdSoundControl>()->audioSource = p; },
         {0, 3, 6, 9}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* model = Part("Model");
        AudioSource* player = PlayerWith(model, 8);  // longer than either period
        c.add(model, player);
        RestartClock();
        PlayCounter counter(player);
        std::vector<double> starts;
        Watch(12, [&] {
            if (counter.Sample()) starts.push_back(Now() - kFrame);
        });
        EXPECT_EQ(Rounded(starts), c.starts);
        GameObject::Destroy(model);
        app->Step();
    }
}

TEST_F(ShowTest, AnAlignedFigureMovesForTheFirstSecondsOfEachCycleAndItsSoundStartsWithIt) {
    Start();
    GameObject* model = Part("Model");
    AudioSource* player = PlayerWith(model, 1);
    Animator* animator = AnimatorWith(model, {"anim"});
    auto* align = model->AddComponent<AnimationSoundAlign>();
    align->audioSource = player;
    align->animator = animator;
    align->timeInit = 2;
    align->timeWait = 3;
    RestartClock();
    PlayCounter counter(player);
    std::vector<double> starts;
    int wrong = 0;
    Watch(14.9, [&] {
        const double t = Now() - kFrame;  // the frame's own time: the task ran before the clock moved on
        if (counter.Sample()) starts.push_back(t);
        const double inCycle = std::fmod(t + 1e-3, 5.0);
        if (inCycle > 0.1 && inCycle < 1.9 && !animator->GetBool("anim")) ++wrong;
        if (inCycle > 2.1 && inCycle < 4.9 && animator->GetBool("anim")) ++wrong;
    });
    EXPECT_EQ(Rounded(starts), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(wrong, 0);
}

TEST_F(ShowTest, AnAlignedFigureWithoutAnyCycleLengthStopsInsteadOfSpinning) {
    Start();
    GameObject* model = Part("Model");
    auto* align = model->AddComponent<AnimationSoundAlign>();
    align->audioSource = PlayerWith(model, 1);
    align->animator = AnimatorWith(model, {"anim"});
    align->timeInit = 0;
    align->timeWait = 0;
    app->Step(2);  // would never return if the loop spun within the frame
    EXPECT_TRUE(app->LogContains("timeInit + timeWait must be more than 0"));
}

TEST_F(ShowTest, AWalkingFigureReachesItsPointAfterFiveSecondsAndStartsMovingWhenItsTimeIsUp) {
    Start();
    GameObject* figure = Part("Figure");
    Animator* animator = AnimatorWith(figure, {"anim"});
    auto* walk = figure->AddComponent<WalkStop24Term>();
    walk->animator = animator;
    walk->time = 6;
    walk->point = {1, 0, 0.5f};
    RestartClock();
    AdvanceTo(2.5);
    EXPECT_NEAR(figure->transform()->LocalPosition().x, 0.5f, 0.03f);
    AdvanceTo(5.1);
    EXPECT_EQ(figure->transform()->LocalPosition(), Vector3(1, 0, 0.5f));
    EXPECT_FALSE(animator->GetBool("anim"));
    AdvanceTo(5.9);
    EXPECT_FALSE(animator->GetBool("anim"));
    AdvanceTo(6.1);
    EXPECT_TRUE(animator->GetBool("anim"));
}

}  // namespace
}  // namespace globe::app::test
