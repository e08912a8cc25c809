/*
 * Checks the two kinds of coroutine the engine runs: FrameTask, which a component starts and the
 * scheduler resumes frame by frame, and Task, which starts at the call and resumes on the main
 * thread once background work is in. Time moves only by steps of a fixed 0.1 s frame, so the
 * expected counts follow from the number of steps. Produce, Middle and Top form a chain of awaits
 * through which a value or a failure travels outwards. Filler awaits in the same way as a
 * component, to show what happens when it is destroyed between two awaits.
 */
#include "tests/scene/Recorder.h"
#include "tests/support/TestApp.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace globe::test {
namespace {

struct Runner : Component {
    std::vector<double> marks;
    bool finished = false;
    FrameTask Seconds(float s) {
        co_await WaitSeconds(s);
        marks.push_back(Time::TimeSinceStart());
        co_await WaitSeconds(s);
        marks.push_back(Time::TimeSinceStart());
        finished = true;
    }
    FrameTask Child(int& counter) {
        ++counter;
        co_await WaitFrame();
        ++counter;
    }
    FrameTask Parent(int& counter) {
        co_await Child(counter);
        co_await Child(counter);
        finished = true;
    }
    FrameTask Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await WaitFrame();
        }
    }
    FrameTask Until(bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        finished = true;
    }
    FrameTask Throws() {
        co_await WaitFrame();
        throw std::runtime_error("boom");
    }
};

class FrameTaskTest : public ::testing::Test {
protected:
    TestApp app{{.frameTime = 0.1f, .boot = false}};
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(FrameTaskTest, WaitsCountScaledGameTime) {
    runner->StartCoroutine(runner->Seconds(0.5f));
    // Six frames bring game time to 0.6. The first wait ended at 0.5, and the second, begun there,
    // is due at 1.0.
    app.Advance(0.55f);
    ASSERT_EQ(runner->marks.size(), 1u);
    EXPECT_NEAR(runner->marks[0], 0.5, 1e-4);
    Time::SetTimeScale(0.5f);  // half speed: 0.4 s of game time left takes 0.8 s of frames
    // Seven frames at half speed add 0.35 and reach only 0.95; the eighth reaches 1.0. Unscaled
    // time counts all 14 frames in full, hence 1.4.
    app.Step(7);
    EXPECT_EQ(runner->marks.size(), 1u);
    app.Step();
    ASSERT_TRUE(runner->finished);
    EXPECT_NEAR(runner->marks[1], 1.0, 1e-4);
    EXPECT_NEAR(Time::UnscaledTime(), 1.4, 1e-4);
    Time::SetTimeScale(1);
}

TEST_F(FrameTaskTest, NestedTasksRunAtOnceAndTheParentGoesOnWhenTheyEnd) {
    int counter = 0;
    runner->StartCoroutine(runner->Parent(counter));
    EXPECT_EQ(counter, 1);
    // The first child ends (2), the parent goes on in the same frame, and the second child runs up
    // to its own wait (3).
    app.Step();
    EXPECT_EQ(counter, 3);
    app.Step();
    EXPECT_EQ(counter, 4);
    EXPECT_TRUE(runner->finished);
}

TEST_F(FrameTaskTest, TasksEndWhenTheirObjectIsHiddenOrDestroyedOrStoppedByName) {
    int ticks = 0;
    runner->StartCoroutine("tick", runner->Forever(ticks));
    // The start itself ran the task to its first wait, so two steps make three ticks.
    app.Step(2);
    EXPECT_EQ(ticks, 3);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    app.Step(3);
    EXPECT_EQ(ticks, 3);  // hiding ended it; showing again does not bring it back

    runner->StartCoroutine("tick", runner->Forever(ticks));
    // The start has already made tick 4; the stop keeps the next step from adding another.
    runner->StopCoroutine("tick");
    app.Step();
    EXPECT_EQ(ticks, 4);

    runner->StartCoroutine("tick", runner->Forever(ticks));
    // Starting made tick 5. Destroy only marks the object, so the next frame still resumes the
    // task once before the object goes.
    GameObject::Destroy(runner->gameObject());
    app.Step(3);
    EXPECT_EQ(ticks, 6);  // ran once more in the frame that destroyed it
    EXPECT_EQ(app.GetEngine().Scheduler().Count(), 0u);
}

TEST_F(FrameTaskTest, ConditionWaitsAndErrorsEndOnlyTheirTask) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(flag));
    // The exception leaves the task in the first step and is logged there; the task waiting on the
    // flag must live on through it.
    runner->StartCoroutine(runner->Throws());
    app.Step(3);
    EXPECT_FALSE(runner->finished);
    flag = true;
    app.Step();
    EXPECT_TRUE(runner->finished);
    EXPECT_TRUE(app.LogContains("boom"));
}

TEST_F(FrameTaskTest, HiddenObjectsCannotStartTasks) {
    int ticks = 0;
    runner->gameObject()->SetActive(false);
    // A refused start returns 0. The tick count shows that calling Forever only builds the task:
    // its body first runs when a start is accepted.
    EXPECT_EQ(runner->StartCoroutine(runner->Forever(ticks)), 0);
    EXPECT_EQ(ticks, 0);
}

// --- asynchronous tasks ---

Task<int> Produce(bool fail) {
    int v = co_await RunInBackground<int>([] { return 20; });
    // Nothing after FailTask runs: the failure passes to whoever awaits this task. Without it, 20
    // becomes 21 here and 42 in Middle.
    if (fail) FailTask("no such key");
    co_return v + 1;
}

Task<int> Middle(bool fail, std::vector<std::string>& trace) {
    trace.push_back("middle start");
    int v = co_await Produce(fail);
    trace.push_back("middle got " + std::to_string(v));
    co_return v * 2;
}

Task<> Top(bool fail, std::vector<std::string>& trace) {
    int v = co_await Middle(fail, trace);
    trace.push_back("top got " + std::to_string(v));
}

TEST_F(FrameTaskTest, BackgroundWorkCompletesOnTheMainThreadInTheNextFrame) {
    std::vector<std::string> trace;
    // The call runs down through Middle and Produce to the background await, so the first line is
    // written before any frame. The result is handed over only within a frame, so the Done check
    // does not depend on how fast the worker is.
    Task<> t = Top(false, trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"middle start"}));
    EXPECT_FALSE(t.Done());
    app.Step();
    EXPECT_TRUE(t.Succeeded());
    EXPECT_EQ(trace, (std::vector<std::string>{"middle start", "middle got 21", "top got 42"}));
}

TEST_F(FrameTaskTest, AFailureEndsEveryAwaiterQuietly) {
    std::vector<std::string> trace;
    Log::ClearRecent();
    Task<> t = Top(true, trace);
    app.Step();
    EXPECT_TRUE(t.Failed());
    EXPECT_EQ(trace, (std::vector<std::string>{"middle start"}));
    int failures = 0;
    for (auto& line : Log::Recent()) failures += line.find("no such key") != std::string::npos;
    EXPECT_EQ(failures, 1);  // logged once, where it began
}

TEST_F(FrameTaskTest, FrameTaskAwaitsAnAsynchronousTask) {
    struct Waiter : Component {
        int got = 0;
        FrameTask Run() { got = co_await Produce(false); }
    };
    auto* w = runner->gameObject()->AddComponent<Waiter>();
    // Frame tasks are resumed before the asynchronous phase, so a value arriving in the first step
    // is picked up in the second.
    w->StartCoroutine(w->Run());
    app.Step();  // the value arrives in this frame's asynchronous phase
    EXPECT_EQ(w->got, 0);
    app.Step();
    EXPECT_EQ(w->got, 21);
}

// A view's fill as views write it: a member task that reads, then writes to its own fields. Its trace
// outlives it.
struct Filler : Component {
    std::vector<std::string>* trace = nullptr;
    std::string label;
    // The text is taken by value so that it lives in the coroutine across both awaits; a reference
    // to a caller's temporary would dangle. The trace pointer must be set before the call, as the
    // first line uses it.
    Task<int> Fill(std::string text) {
        trace->push_back("asked " + text);
        int v = co_await Produce(false);
        trace->push_back("read " + text);
        v += co_await Produce(false);
        label = text;  // a member of a destroyed component must never be written
        trace->push_back("filled " + label);
        co_return v;
    }
    // The same fill awaited by a second member task of the same component.
    Task<> Open(std::string text) {
        int v = co_await Fill(text);
        trace->push_back("opened " + std::to_string(v));
    }
};

// Awaited by a task that is not a member: it ends too, as every awaiter of a failed task does.
Task<> OpenFrom(Filler& filler, std::vector<std::string>& trace) {
    // A failed Fill ends this task at the await, so the reference to the destroyed component is
    // not used again.
    co_await filler.Fill("free");
    trace.push_back("free opened");
}

TEST_F(FrameTaskTest, AMemberTaskEndsQuietlyWhenItsComponentWasDestroyedMeanwhile) {
    struct Case {
        const char* what;
        bool destroy, immediately;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"still there", false, false, {"asked a", "read a", "filled a", "opened 42"}},
        // The first read arrives before the frame ends, the second after.
        {"destroyed at the frame's end", true, false, {"asked a", "read a"}},
        {"destroyed at once", true, true, {"asked a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        GameObject* view = GameObject::Create("View");
        auto* filler = view->AddComponent<Filler>();
        filler->trace = &trace;
        Task<> opening = filler->Open("a");
        if (c.destroy) {
            if (c.immediately)
                GameObject::DestroyImmediate(view);
            else
                GameObject::Destroy(view);
        }
        app.Step(2);
        EXPECT_EQ(trace, c.trace) << c.what;
        EXPECT_EQ(opening.Succeeded(), !c.destroy) << c.what;
        // A task ended by destruction is done but not succeeded, so whoever looks at it can tell
        // it will not go on.
        EXPECT_TRUE(opening.Done()) << c.what;
        if (!c.destroy) GameObject::DestroyImmediate(view);
    }

    std::vector<std::string> trace;
    GameObject* view = GameObject::Create("View");
    auto* filler = view->AddComponent<Filler>();
    filler->trace = &trace;
    Task<> free = OpenFrom(*filler, trace);
    GameObject::DestroyImmediate(view);
    app.Step(2);
    EXPECT_TRUE(free.Failed());
    EXPECT_EQ(trace, (std::vector<std::string>{"asked free"}));
    // A task that is not a member is left alone by its component's end.
    std::vector<std::string> plain;
    Task<> top = Top(false, plain);
    app.Step();
    EXPECT_TRUE(top.Succeeded());
}

}  // namespace
}  // namespace globe::test
