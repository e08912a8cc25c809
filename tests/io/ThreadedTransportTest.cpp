// The transport that keeps web work off the main thread: the inner transport runs on a thread of its
// own, answers come back through Poll, and a cancelled transfer never reports.
#include "engine/io/ThreadedTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace globe {
namespace {

using namespace std::chrono_literals;

// Answers every transfer on the Poll after its Begin, and notes the threads it was called on.
struct RecordingTransport : WebTransport {
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> begun;
    std::vector<int> cancelled;
    std::set<std::thread::id> threads;
    void Begin(int id, const std::string& url) override {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        begun.emplace_back(id, url);
    }
    void Cancel(int id) override {
        std::lock_guard lock(mutex);
        cancelled.push_back(id);
    }
    std::vector<std::pair<int, WebResponse>> Poll() override {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        std::vector<std::pair<int, WebResponse>> out;
        for (auto& [id, url] : begun) out.emplace_back(id, WebResponse::Http(200, url));
        begun.clear();
        return out;
    }
};

std::vector<std::pair<int, WebResponse>> PollUntil(ThreadedTransport& t, size_t count) {
    std::vector<std::pair<int, WebResponse>> all;
    for (int i = 0; i < 1000 && all.size() < count; ++i) {
        for (auto& r : t.Poll()) all.push_back(std::move(r));
        std::this_thread::sleep_for(2ms);
    }
    return all;
}

TEST(ThreadedTransport, TheInnerTransportWorksOnItsOwnThreadAndAnswersComeBackThroughPoll) {
    auto owned = std::make_unique<RecordingTransport>();
    RecordingTransport* inner = owned.get();
    ThreadedTransport t(std::move(owned), 1ms);
    t.Begin(1, "http://one");
    t.Begin(2, "");
    auto answers = PollUntil(t, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[0].second.text, "http://one");
    EXPECT_EQ(answers[1].first, 2);
    std::lock_guard lock(inner->mutex);
    EXPECT_EQ(inner->threads.size(), 1u);
    EXPECT_FALSE(inner->threads.count(std::this_thread::get_id()));
}

TEST(ThreadedTransport, ACancelledTransferNeverReportsEvenWhenItHadFinished) {
    auto owned = std::make_unique<RecordingTransport>();
    RecordingTransport* inner = owned.get();
    ThreadedTransport t(std::move(owned), 1ms);
    t.Begin(1, "a");
    t.Begin(2, "b");
    // Both finish on the thread; one is then cancelled before the main thread collects it.
    for (int i = 0; i < 1000; ++i) {
        std::this_thread::sleep_for(2ms);
        std::lock_guard lock(inner->mutex);
        if (inner->begun.empty() && inner->threads.size() == 1) break;
    }
    std::this_thread::sleep_for(20ms);
    t.Cancel(1);
    auto answers = PollUntil(t, 1);
    std::this_thread::sleep_for(20ms);
    for (auto& r : t.Poll()) answers.push_back(std::move(r));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, 2);
    std::this_thread::sleep_for(20ms);
    std::lock_guard lock(inner->mutex);
    EXPECT_EQ(inner->cancelled, std::vector<int>{1});
}

}  // namespace
}  // namespace globe
