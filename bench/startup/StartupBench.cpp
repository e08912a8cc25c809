// bench-startup [--seed N] [--runs N] [--program FILE] [--content DIR]
// Wall time from launching the real program to its first presented frame, read from the mark the program
// logs ("first frame of SCENE"): the first frame at all and the first frame of the entry screen
// (SceneEnter). Headless (EGL offscreen) always, windowed when there is a display. Warm: one launch
// first fills the page cache and is not counted; medians over the runs. The seed draws each run's
// language and window size from phone and laptop shapes.
#include "bench/common/ProgramLaunch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace bench = globe::bench;
using Clock = std::chrono::steady_clock;

namespace {

struct Times {
    double first = -1;  // ms to the first frame of any scene
    double entry = -1;  // ms to the first frame of the entry screen
};

Times TimeLaunch(const std::string& program, const std::string& content, bool headless, const std::string& lang,
             const std::string& window, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path log = folder / "log.txt";
    bench::WriteReturningUserSettings(folder / "data", lang);
    std::vector<std::string> args = {program, "--content", content, "--data", (folder / "data").string(),
                                     "--lang", lang, "--window", window, "--log", log.string()};
    if (headless) args.push_back("--headless");
    const auto start = Clock::now();
    const pid_t pid = bench::Launch(args);
    Times t;
    const auto deadline = start + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        const std::string text = bench::ReadText(log);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (t.first < 0 && text.find("first frame of ") != std::string::npos) t.first = ms;
        if (text.find("first frame of SceneEnter") != std::string::npos) {
            t.entry = ms;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return t;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    bench::ProgramBenchOptions options;
    options.runs = 7;
    if (!bench::ReadProgramBenchOptions(argc, argv, "bench-startup", options)) return 2;
    if (!bench::ProgramAndPackPresent(options, "bench-startup")) return 0;
    const unsigned seed = options.seed;
    const int runs = options.runs;
    const std::string program = options.program, content = options.content;
    std::mt19937 rng(seed);
    const fs::path folder = bench::ScratchFolder("globe-bench-startup");
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::printf("bench-startup seed %u, %d warm runs, ms from launch (medians)\n", seed, runs);
    for (bool headless : {true, false}) {
        if (!headless && !display) {
            std::printf("bench-startup windowed   no display here; not measured\n");
            continue;
        }
        TimeLaunch(program, content, headless, "CN", "1280x720", folder);  // fills the page cache
        std::vector<double> first, entry;
        int failed = 0;
        for (int r = 0; r < runs; ++r) {
            const std::string window = bench::DrawWindow(rng);
            const std::string lang = bench::DrawLanguage(rng);
            const Times t = TimeLaunch(program, content, headless, lang, window, folder);
            if (t.entry < 0) {
                ++failed;
                continue;
            }
            first.push_back(t.first);
            entry.push_back(t.entry);
        }
        std::printf("bench-startup %-10s first frame %.0f ms  entry screen %.0f ms", headless ? "headless" : "windowed",
                    bench::Median(first, -1), bench::Median(entry, -1));
        if (failed) std::printf("  (%d of %d runs never showed the entry screen)", failed, runs);
        std::printf("\n");
    }
    fs::remove_all(folder);
    return 0;
}
