#include "tests/scene/Recorder.h"
#include "tests/support/TestApp.h"

#include "engine/backend/Application.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

namespace globe::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestApp app{{.boot = false}};
};

// Records where in the frame each phase of the engine runs.
class PhaseProbe : public Component {
public:
    void Update() override {
        Journal().push_back("Update");
        if (!started) {
            started = true;
            StartCoroutine(Waits());
            RunInBackground<int>([] { return 1; }).Then([] { Journal().push_back("async"); });
        }
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    FrameTask Waits() {
        co_await WaitEndOfFrame();
        Journal().push_back("endOfFrame");
        co_await WaitFrame();
        Journal().push_back("frameTask");
    }
    bool started = false;
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    app.GetEngine().BeforeUpdate().Add([] { Journal().push_back("beforeUpdate"); });
    app.GetEngine().OnRender().Add([] { Journal().push_back("render"); });
    GameObject::Create("probe")->AddComponent<PhaseProbe>();
    app.Step(2);
    EXPECT_EQ(Journal(), (Lines{"beforeUpdate", "Update", "LateUpdate", "render", "endOfFrame",  //
                                "beforeUpdate", "Update", "frameTask", "async", "LateUpdate", "render"}));
}

TEST_F(LifecycleTest, ComponentsGoThroughTheirLifecycleInOrder) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    Journal().clear();

    r->SetEnabled(false);
    app.Step();
    r->SetEnabled(true);
    GameObject::Destroy(o);
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnEnable"}));
    app.Step();  // still updated this frame, destroyed at its end
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, HiddenObjectIsNotAwakenedUntilFirstShown) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>()->recordFrames = false;
    app.Step(3);
    EXPECT_TRUE(Journal().empty());

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"child.Awake", "child.OnEnable"}));
    app.Step();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"child.Awake", "child.OnEnable", "child.Start", "child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingAHiddenNeverAwakenedObjectCallsNothing) {
    GameObject* o = GameObject::Create("ghost");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    GameObject::Destroy(o);
    app.Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            if (!done) gameObject()->AddComponent<Recorder>()->recordFrames = true;
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable"}));
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, ReferencesReadAsNoneOnceTheObjectIsDestroyed) {
    GameObject* o = GameObject::Create("gone");
    GameObject* child = GameObject::Create("child", o->transform());
    Ref<GameObject> ref(o);
    Ref<Recorder> comp(child->AddComponent<Recorder>());
    GameObject::Destroy(o);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

TEST_F(LifecycleTest, ButtonHandlerMayDestroyItsOwnScreenImmediately) {
    struct SelfDestroyer : Component {
        void Update() override { GameObject::DestroyImmediate(gameObject()); }
    };
    GameObject* screen = GameObject::Create("screen");
    screen->AddComponent<SelfDestroyer>();
    GameObject::Create("other", screen->transform())->AddComponent<Recorder>()->recordFrames = false;
    Ref<GameObject> ref(screen);
    app.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (Lines{"other.Awake", "other.OnEnable", "other.OnDisable", "other.OnDestroy"}));
}

TEST_F(LifecycleTest, FindsObjectsByNameAndPathAndComponentsAroundThem) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* text = GameObject::Create("Text", panel->transform());
    auto* rec = text->AddComponent<Recorder>();
    panel->SetActive(false);

    EXPECT_EQ(GameObject::Find("Root"), root);
    EXPECT_EQ(GameObject::Find("Root/Panel/Text"), nullptr);  // hidden
    EXPECT_EQ(GameObject::FindIncludingHidden("Root/Panel/Text"), text);
    EXPECT_EQ(root->transform()->Find("Panel/Text"), text->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    EXPECT_EQ(rec->GetComponentInParent<Transform>(), text->transform());
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

}  // namespace
}  // namespace globe::test

#include "engine/io/PlayerPrefs.h"

namespace globe::test {
namespace {

TEST(EngineRestart, StoredSettingsSurviveARestartAndQuitEndsTheRunLoop) {
    TestApp app({.boot = false});
    PlayerPrefs::SetString("LanguageInAPP", "EN");
    PlayerPrefs::SetInt("SoundEmitterBackgroundMusic", 0);
    app.Restart();  // quitting flushes the settings without an explicit save
    EXPECT_EQ(PlayerPrefs::GetString("LanguageInAPP"), "EN");
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEmitterBackgroundMusic", 1), 0);

    struct Quitter : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 3) Application::Quit();
        }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    EXPECT_EQ(app.GetEngine().Run(), 0);
    EXPECT_EQ(q->frames, 3);
}

}  // namespace
}  // namespace globe::test
