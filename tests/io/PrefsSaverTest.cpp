// Settings written shortly after they change, on the saver's thread, and at once on a pause; a failed
// write keeps the old file and repairs itself. These tests wait on the wall clock for a thread of the
// saver, with deadlines far beyond what the work takes.
#include "engine/core/Log.h"
#include "engine/io/PrefsSaver.h"
#include "engine/io/PrefsStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace globe {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds within = 10s) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class PrefsSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(LogLevel::Error);
        folder = fs::temp_directory_path() /
                 fmt::format("globe-saver-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Reads a copy, since loading a store tidies its folder (a writer's temporary file would go).
    int32_t StoredInt(const fs::path& file, std::string_view key) {
        const fs::path copy = folder / "probe" / "settings.json";
        fs::create_directories(copy.parent_path());
        std::error_code ec;
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) return -1;
        PrefsStore store(copy);
        store.Load();
        return store.GetInt(key, -1);
    }

    fs::path folder;
};

TEST_F(PrefsSaverTest, ChangesCloseTogetherAreWrittenOnceShortlyAfter) {
    PrefsStore store(folder / "settings.json");
    store.Load();
    PrefsSaver saver(store, 300ms);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("LanguageInAPP", "EN");
    EXPECT_EQ(store.WriteCount(), 0u) << "nothing is written in the frame that changed it";
    ASSERT_TRUE(Eventually([&] { return !store.Dirty(); }));
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_EQ(StoredInt(store.File(), "b"), 2);
}

// A child process changes a setting and is killed a little after; the change is on disk.
TEST_F(PrefsSaverTest, AChangeSurvivesTheProcessBeingKilledShortlyAfter) {
    const fs::path file = folder / "settings.json";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefsStore store(file);
        store.Load();
        PrefsSaver saver(store);
        store.SetInt("Sound", 0);
        for (;;) ::pause();
    }
    EXPECT_TRUE(Eventually([&] { return StoredInt(file, "Sound") == 0; }, 5s));
    // Killed without a chance to save on the way out.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(StoredInt(file, "Sound"), 0);
}

TEST_F(PrefsSaverTest, APauseWritesAtOnce) {
    PrefsStore store(folder / "settings.json");
    store.Load();
    PrefsSaver saver(store, 1h);
    store.SetInt("Music", 1);
    EXPECT_TRUE(saver.SaveNow());
    EXPECT_EQ(StoredInt(store.File(), "Music"), 1);
}

// A file where the data folder should be stands for a full or read-only disk (which root, running the
// tests, would write through): the old values stay on disk, the failure is told once, and the saver
// writes by itself once the disk allows.
TEST_F(PrefsSaverTest, AFailedWriteIsToldOnceKeepsTheOldFileAndRepairsItself) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    PrefsStore store(data / "settings.json");
    store.Load();
    store.SetInt("Music", 1);
    ASSERT_TRUE(store.Save());
    const fs::path aside = folder / "data-away";
    PrefsSaver saver(store, 50ms, 100ms);
    fs::rename(data, aside);
    std::ofstream(data) << "a file where the data folder should be";
    store.SetInt("Music", 0);
    ASSERT_TRUE(Eventually([&] { return store.WriteCount() >= 3; }));
    EXPECT_TRUE(saver.TakeFailure());
    EXPECT_FALSE(saver.TakeFailure()) << "told once per run of failures";
    EXPECT_EQ(StoredInt(aside / "settings.json", "Music"), 1) << "the old settings are kept whole";

    fs::remove(data);
    fs::rename(aside, data);
    ASSERT_TRUE(Eventually([&] { return !store.Dirty(); }));
    EXPECT_EQ(StoredInt(data / "settings.json", "Music"), 0);
    EXPECT_FALSE(saver.TakeFailure());
}

}  // namespace
}  // namespace globe
