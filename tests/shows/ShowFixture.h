#pragma once
// A headless engine on a scratch content folder holding the repository's templates, so tests can add
// pictures and templates of their own; and helpers that build a show's model part by part and follow
// it on the clock.
#include "app/detail/DetailCamera.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {

class ShowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    ShowTest() {
        std::filesystem::copy(std::filesystem::path(GLOBE_SOURCE_DIR) / "content/base/resources", content.Path() / "resources",
                              std::filesystem::copy_options::recursive);
    }

    // Call after writing content files: the engine reads the folder as it is then.
    // Each wait of a timeline ends on the first frame past it, so long timelines drift by up to a frame
    // a wait: they run on shorter frames.
    void Start(const std::string& locale = "zh-CN", float frameTime = kFrame) {
        app.reset();  // one engine at a time
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .locale = locale, .frameTime = frameTime, .boot = false});
        t0 = Time::TimeSinceStart();
    }

    void WriteAsset(const std::string& name, const std::string& bytes) const { content.Write("assets/" + name, bytes); }
    void WriteResource(const std::string& name, const std::string& text) const { content.Write("resources/" + name, text); }

    // Seconds of game time since Start, or since the last Restart of the clock.
    double Now() const { return Time::TimeSinceStart() - t0; }
    void RestartClock() { t0 = Time::TimeSinceStart(); }
    // Steps until `seconds` have passed since the clock's start.
    void AdvanceTo(double seconds) {
        while (Now() + 1e-4 < seconds) app->Step();
    }

public:
    // The AR scenes' main camera: the AR camera, looking at the globe and away from the detail model, so
    // the engine's own collider taps never meet the model. Create it before the detail camera rig.
    static Camera* ArCameraAsMain() {
        GameObject* ar = Part("ARCamera");
        ar->SetTag("MainCamera");
        ar->transform()->SetPosition({0, 10, 0});
        auto* camera = ar->AddComponent<Camera>();
        camera->depth = -1;
        return camera;
    }
    // A part below `parent` (a root object when null), shown or hidden.
    static GameObject* Part(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
        o->SetActive(shown);
        return o;
    }
    // An animator whose controller knows the boolean parameters `names` (all false) and has one state.
    static Animator* AnimatorWith(GameObject* o, std::initializer_list<const char*> names) {
        auto controller = std::make_shared<AnimatorController>();
        for (const char* n : names) controller->parameters[n] = false;
        controller->states.push_back(AnimatorState{.name = "idle", .clip = {}, .speed = 1});
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    // A player holding a clip of `seconds`.
    static AudioSource* PlayerWith(GameObject* o, float seconds) {
        auto* p = o->AddComponent<AudioSource>();
        p->SetPlayOnAwake(false);
        const int rate = 8000;
        p->SetClip(AudioClip::FromSamples(std::vector<std::int16_t>(static_cast<size_t>(seconds * rate), 100), 1, rate, "test"));
        return p;
    }
    // One change of a timeline: `happened` turns true at `at` seconds on the clock (it is checked a
    // little before and a little after). A moment that is not `fresh` (a state in the middle of a move)
    // is checked at its time only.
    struct Moment {
        double at;
        const char* what;
        std::function<bool()> happened;
        bool fresh = true;
    };
    // Steps through `moments` (in time order). On frames of 0.01 s a timeline of ten waits drifts by a
    // tenth at most: checks fall `early` before and `late` after each time.
    void ExpectMoments(const std::vector<Moment>& moments, double early = 0.04, double late = 0.12) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(testing::Message() << m.what << " at " << m.at << " s");
            if (!m.fresh) {
                AdvanceTo(m.at);
                EXPECT_TRUE(m.happened()) << "not so at its time";
                continue;
            }
            AdvanceTo(m.at - early);
            EXPECT_FALSE(m.happened()) << "already before its time";
            AdvanceTo(m.at + late);
            EXPECT_TRUE(m.happened()) << "not yet after its time";
        }
    }

protected:
    // Calls `sample` every frame until `seconds` have passed since the clock's start.
    void Watch(double seconds, const std::function<void()>& sample) {
        while (Now() + 1e-4 < seconds) {
            app->Step();
            sample();
        }
    }

    globe::test::TempDir content{"globe-shows"};
    std::unique_ptr<globe::test::TestApp> app;
    double t0 = 0;
};

// Counts the starts of a player: a start is a frame in which it plays and its clip time went back (or
// it had not been playing).
class PlayCounter {
public:
    explicit PlayCounter(AudioSource* p) : player(p) {}
    // Returns true when the player (re)started since the last call.
    bool Sample() {
        const bool playing = player->IsPlaying();
        const float t = player->Time();
        const bool started = playing && (!wasPlaying || t + 1e-4f < last);
        wasPlaying = playing;
        last = t;
        return started;
    }

private:
    AudioSource* player;
    bool wasPlaying = false;
    float last = 0;
};

}  // namespace globe::app::test
