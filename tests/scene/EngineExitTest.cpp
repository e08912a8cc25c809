// The program ended through exit() while a runtime runs, as the display library does when its display
// goes away: the exit code given is the one the program ends with (no abort from threads left
// joinable), and the settings changed a moment before are on disk.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/MainThread.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/runtime/Runtime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace globe {
namespace {

TEST(EngineExit, ExitWhileTheEngineRunsEndsWithItsCodeAndStoresTheSettings) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / fmt::format("globe-exit-{}", ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder / "content" / "resources");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EngineOptions options;
        options.contentDir = folder / "content";
        options.dataDir = folder / "data";
        options.workerThreads = 2;
        auto* runtime = new Runtime(options, std::make_unique<HeadlessBackend>());
        runtime->GetEngine().Frame(0.016f);
        MainThread::RunOnWorker([] {});
        PlayerPrefs::SetString("LanguageInAPP", "EN");
        std::exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    PrefsStore stored(folder / "data" / "settings.json");
    stored.Load();
    EXPECT_EQ(stored.GetString("LanguageInAPP"), "EN");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace globe
