/*
 * Checks when the engine calls a component's lifecycle methods and in what order the phases of a
 * frame run. Components write lines into the shared journal, the test steps the app by whole
 * frames, and the journal is compared with the exact expected list. Around this stand checks of
 * what destruction does to references, sibling order and running tasks, and of how objects are
 * found by name and path. The last test covers settings across a restart and the end of the run
 * loop.
 */
#include "tests/scene/Recorder.h"
#include "tests/support/TestApp.h"

#include "engine/backend/Application.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace globe::test {
namespace {

using Lines = std::vector<std::string>;

// The journal is one static list shared by the whole test program, so it is emptied before each
// test. The app is a member and exists before SetUp runs, so anything written while it was made is
// dropped too.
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
        // Without this guard the second Update would start a second task and a second background
        // job, and their lines would mix into the expected order.
        if (!started) {
            started = true;
            StartCoroutine(Waits());
            RunInBackground<int>([] { return 1; }).Then([] { Journal().push_back("async"); });
        }
    }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    FrameTask Waits() {
        // Resumes after rendering in the same frame. The wait below then resumes in the next
        // frame, between Update and the asynchronous phase.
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
    // Two frames are needed: the background job begun in the first Update delivers its result in
    // the second frame.
    app.Step(2);
    EXPECT_EQ(Journal(), (Lines{"beforeUpdate", "Update", "LateUpdate", "render", "endOfFrame",  //
                                "beforeUpdate", "Update", "frameTask", "async", "LateUpdate", "render"}));
}

TEST_F(LifecycleTest, ComponentsGoThroughTheirLifecycleInOrder) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    // Awake and OnEnable came at once with AddComponent; Start waits for the first frame and comes
    // just before the first Update.
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    Journal().clear();

    // Disabling and enabling are journaled at once, and the frame in between adds no Update. Start
    // is not repeated afterwards.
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
    // Leaves Update and LateUpdate out of the journal, so the number of steps does not change the
    // expected lists.
    child->AddComponent<Recorder>()->recordFrames = false;
    app.Step(3);
    EXPECT_TRUE(Journal().empty());

    // Showing the parent awakens the child within this call; Start still waits for the next step.
    // Hiding and showing later repeats only OnDisable and OnEnable.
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
    // OnDisable and OnDestroy are the counterparts of calls that were never made, so they are left
    // out as well.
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
    // Awake and OnEnable run inside the spawner's Update, but not even LateUpdate of this frame
    // reaches the new component.
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable"}));
    app.Step();
    EXPECT_EQ(Journal(), (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, ReferencesReadAsNoneOnceTheObjectIsDestroyed) {
    GameObject* o = GameObject::Create("gone");
    GameObject* child = GameObject::Create("child", o->transform());
    Ref<GameObject> ref(o);
    // This component sits on the child, so it shows that destroying the parent clears references
    // further down too.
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
        // Destroying is the last thing Update does, so no member is touched after the component
        // has ended.
        void Update() override { GameObject::DestroyImmediate(gameObject()); }
    };
    GameObject* screen = GameObject::Create("screen");
    screen->AddComponent<SelfDestroyer>();
    GameObject::Create("other", screen->transform())->AddComponent<Recorder>()->recordFrames = false;
    Ref<GameObject> ref(screen);
    // The second step shows that the update loop no longer visits the component that went in the
    // middle of the first.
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
    // Unlike GameObject::Find, a path search from a transform also goes through hidden objects.
    EXPECT_EQ(root->transform()->Find("Panel/Text"), text->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    // The search begins at the component's own object, so it finds Text's transform and not
    // Panel's.
    EXPECT_EQ(rec->GetComponentInParent<Transform>(), text->transform());
    // Root itself counts: Root, Panel and Text make three.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
}

// Notes, as it is destroyed, how many children its parent still has and runs a frame task until then.
class SiblingCounter : public Component {
public:
    // Must be set before the first step, since Start begins the task that writes through it.
    int* ticks = nullptr;
    FrameTask Tick() {
        for (;;) {
            ++*ticks;
            co_await WaitFrame();
        }
    }
    void Start() override { StartCoroutine("tick", Tick()); }
    void OnDestroy() override {
        Transform* parent = transform()->Parent();
        // The count still includes the object itself, as it leaves its parent only after this
        // call. An object without a parent notes -1.
        Journal().push_back(gameObject()->Name() + ":" + std::to_string(parent ? parent->ChildCount() : -1));
    }
};

TEST_F(LifecycleTest, DestroyingManyInOneFrameKeepsTheHierarchyAndEachCallsOnce) {
    struct Case {
        std::vector<int> children;  // indices of the children of one list destroyed, in marking order
        std::vector<int> roots;     // the same for root objects
    };
    const std::vector<Case> cases{
        {{7, 2, 3, 9}, {4, 1}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},  // the whole list, first to last
        {{9, 8, 7}, {0, 5}},                   // from the end, and the first and last root
        {{}, {0, 1, 2, 3, 4, 5}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        Journal().clear();
        const std::string tag = "c" + std::to_string(k) + "-";
        int ticks = 0;
        GameObject* list = GameObject::Create(tag + "list");
        std::vector<GameObject*> children, roots;
        for (int i = 0; i < 10; ++i) {
            children.push_back(GameObject::Create(tag + std::to_string(i), list->transform()));
            children.back()->AddComponent<SiblingCounter>()->ticks = &ticks;
        }
        for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create(tag + "root" + std::to_string(i)));
        app.Step();
        ASSERT_EQ(ticks, 10);

        Lines expectedCalls;
        int left = 10;
        for (int i : cases[k].children) {
            // Calls come in marking order, not sibling order: the first case expects c0-7:10,
            // c0-2:9, c0-3:8 and c0-9:7.
            GameObject::Destroy(children[static_cast<size_t>(i)]);
            // Each sees the siblings destroyed before it already gone, itself not yet.
            expectedCalls.push_back(tag + std::to_string(i) + ":" + std::to_string(left--));
        }
        for (int i : cases[k].roots) GameObject::Destroy(roots[static_cast<size_t>(i)]);
        // Taken after marking but before the step, while the tasks of the marked children are
        // still counted.
        const size_t tasksBefore = app.GetEngine().Scheduler().Count();
        app.Step();
        EXPECT_EQ(Journal(), expectedCalls);

        Lines keptChildren, expectedChildren;
        for (Transform* t : list->transform()->Children()) keptChildren.push_back(t->gameObject()->Name());
        for (int i = 0; i < 10; ++i)
            if (std::find(cases[k].children.begin(), cases[k].children.end(), i) == cases[k].children.end())
                expectedChildren.push_back(tag + std::to_string(i));
        EXPECT_EQ(keptChildren, expectedChildren);
        EXPECT_EQ(list->transform()->ChildCount(), static_cast<int>(expectedChildren.size()));
        // Indices must close up without gaps: in the first case 0, 1, 4, 5, 6 and 8 remain, and
        // child 8 now has index 5.
        for (int i = 0; i < list->transform()->ChildCount(); ++i)
            EXPECT_EQ(list->transform()->GetChild(i)->GetSiblingIndex(), i);

        Lines keptRoots, expectedRoots;
        // Roots kept by earlier cases are still in the engine, so only names with this case's tag
        // are compared.
        for (GameObject* o : app.GetEngine().Roots())
            if (o->Name().starts_with(tag + "root")) keptRoots.push_back(o->Name());
        for (int i = 0; i < 6; ++i)
            if (std::find(cases[k].roots.begin(), cases[k].roots.end(), i) == cases[k].roots.end())
                expectedRoots.push_back(tag + "root" + std::to_string(i));
        EXPECT_EQ(keptRoots, expectedRoots);

        // The destroyed ones' tasks are gone; the others' still run, and a new child goes last.
        EXPECT_EQ(app.GetEngine().Scheduler().Count(), tasksBefore - cases[k].children.size());
        ticks = 0;
        app.Step();
        EXPECT_EQ(ticks, static_cast<int>(expectedChildren.size()));
        GameObject* added = GameObject::Create(tag + "new", list->transform());
        EXPECT_EQ(list->transform()->Children().back(), added->transform());
        EXPECT_EQ(added->transform()->GetSiblingIndex(), static_cast<int>(expectedChildren.size()));
        // The kept children's tasks write to this case's ticks variable, so they must end before
        // it goes out of scope.
        GameObject::DestroyImmediate(list);
        for (GameObject* o : app.GetEngine().Roots()) EXPECT_NE(o->Name(), tag + "list");
    }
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
    // The default of 1 differs from the stored 0, so a lost setting cannot pass for a kept one.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEmitterBackgroundMusic", 1), 0);

    struct Quitter : Component {
        int frames = 0;
        void Update() override {
            if (++frames == 3) Application::Quit();
        }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    // Run returns only once Quit was called. The count of exactly 3 shows that no further frame
    // updates after the one that asked.
    EXPECT_EQ(app.GetRuntime().Run(), 0);
    EXPECT_EQ(q->frames, 3);
}

}  // namespace
}  // namespace globe::test
