// Workers where the main thread must never wait for one (a browser's): stopping them returns while a job
// still runs, and the job's result still reaches the main thread.
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace globe {
namespace {

TEST(MainThread, WithoutBlockingStoppingTheWorkersReturnsWhileAJobRunsAndItsResultStillArrives) {
    MainThread::SetMayBlock(false);
    MainThread::StartWorkers(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Task<int> task = RunInBackground<int>([released] {
        released.wait();
        return 7;
    });
    auto stopped = std::async(std::launch::async, [] { MainThread::StopWorkers(); });
    const bool returned = stopped.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release.set_value();
    stopped.wait();
    MainThread::SetMayBlock(true);
    EXPECT_TRUE(returned) << "StopWorkers waited for the running job";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.Done() && std::chrono::steady_clock::now() < deadline) {
        Time::BeginFrame(0.016f);
        MainThread::Drain();
    }
    ASSERT_NE(task.Value(), nullptr);
    EXPECT_EQ(*task.Value(), 7);
}

// The first frame waits for what start-up began: work of earlier frames is awaited (within the bound),
// work of the current frame is not.
TEST(MainThread, AwaitingEarlierWorkWaitsForItsResultsWithinTheBoundOnly) {
    MainThread::StartWorkers(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Task<int> quick = RunInBackground<int>([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 1;
    });
    Time::BeginFrame(0.016f);
    EXPECT_TRUE(MainThread::AwaitEarlierWork(10));
    Task<int> held = RunInBackground<int>([released] {
        released.wait();
        return 2;
    });
    EXPECT_TRUE(MainThread::AwaitEarlierWork(10)) << "waited for work of the frame that awaits";
    MainThread::Drain();
    ASSERT_TRUE(quick.Done());
    EXPECT_EQ(*quick.Value(), 1);

    Time::BeginFrame(0.016f);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(MainThread::AwaitEarlierWork(0.05));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_FALSE(held.Done());
    release.set_value();
    EXPECT_TRUE(MainThread::AwaitEarlierWork(10));
    MainThread::Drain();
    ASSERT_TRUE(held.Done());
    EXPECT_EQ(*held.Value(), 2);
    MainThread::StopWorkers();
}

}  // namespace
}  // namespace globe
