// Workers where the main thread must never wait for one (a browser's): stopping them returns while a job
// still runs, and the job's result still reaches the main thread.
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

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

}  // namespace
}  // namespace globe
