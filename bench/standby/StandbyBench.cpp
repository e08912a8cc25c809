// bench-standby [--seed N] [--runs N] [--seconds S] [--program FILE] [--content DIR]
// Cores the real program uses while a view is open over the AR scene: it launches globe-ar headless on
// the bundled demo feed of the printed globe (the default without a webcam), walks a script into the view, and reads every thread's CPU time from /proc
// over S seconds with the view open. Kinds:
//   entry        — the entry screen left alone (a still screen: nothing should be drawn again)
//   detail       — a landform's standard view (its model over a background: nobody sees the camera)
//   detail-live  — the same view in camera mode (the model over the live picture: the camera and the
//                  tracker must run; this is what the hidden view cost before the tracker rested)
//   panorama     — a 360° panorama
// The seed picks the item and the order of the icons tried. Threads are grouped by name: "tracker" (the
// tracker and OpenCV's pool it starts), "camera", "rasterising" (Mesa's llvmpipe threads: a GPU's work on a
// phone), the main thread, and the rest. Medians over the runs of each kind.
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
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace bench = globe::bench;

namespace {

// Per-thread CPU ticks by group.
using Ticks = std::map<std::string, long long>;

std::string Group(const std::string& comm, bool mainThread) {
    if (mainThread) return "main";
    if (comm.rfind("llvmpipe", 0) == 0) return "rasterising";
    if (comm == "tracker" || comm == "camera") return comm;
    return "other";
}

// utime + stime of every thread of `pid`, keyed by thread id.
std::map<int, std::pair<std::string, long long>> ThreadTicks(pid_t pid) {
    std::map<int, std::pair<std::string, long long>> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(e.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) stime = std::atoll(field.c_str());
        }
        const int tid = std::atoi(e.path().filename().c_str());
        out[tid] = {Group(comm, tid == pid), utime + stime};
    }
    return out;
}

struct Kind {
    const char* name;
    const char* category;
    const char* view;
    bool cameraMode;
    std::vector<std::string> items;
};

std::string Script(const Kind& kind, std::mt19937& rng, const fs::path& folder, double seconds) {
    std::vector<std::string> items = kind.items;
    std::shuffle(items.begin(), items.end(), rng);
    std::ostringstream s;
    if (!*kind.category) {  // the entry screen, left alone
        s << "wait " << 1.5 + std::uniform_real_distribution<double>(0, 2)(rng) << "\ncheck " << kind.view << "\n"
          << "screenshot " << (folder / "a.png").string() << "\nwait " << seconds << "\n"
          << "screenshot " << (folder / "b.png").string() << "\nquit\n";
        return s.str();
    }
    s << "wait 1.5\ntap CanvasEnter/ChildAR/ButtonPlayChild\nwait 3\n"
      << "tap CanvasSceneMainAR/GoSelect/" << kind.category << "\nwait 4\ntapworld ";
    // The first icon in the seeded order that faces the moving demo camera.
    for (std::size_t i = 0; i < items.size(); ++i)
        s << (i ? " | " : "") << "EarthConsole(Clone)/Root/Data/EarthConsole_" << kind.category << "(Clone)/" << items[i];
    s << "\nwait 2\ncheck " << kind.view << "\n";
    if (kind.cameraMode) s << "tap " << kind.view << "/PanelContent/ButtonOpenCamera\nwait 1\n";
    s << "screenshot " << (folder / "a.png").string() << "\nwait " << seconds << "\n"
      << "screenshot " << (folder / "b.png").string() << "\nquit\n";
    return s.str();
}

bool WaitForFile(const fs::path& file, pid_t pid, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(file)) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Cores per group over the window, empty when the walk did not reach the view.
std::map<std::string, double> RunOnce(const std::string& program, const std::string& content, const Kind& kind,
                                      std::mt19937& rng, double seconds, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = folder / "walk.script", log = folder / "log.txt";
    bench::WriteReturningUserSettings(folder / "data", "CN");
    std::ofstream(script) << Script(kind, rng, folder, seconds);
    const std::vector<std::string> args = {program, "--headless", "--window", "960x540", "--content", content,
                                           "--data", (folder / "data").string(),
                                           "--script", script.string(), "--log", log.string()};
    const pid_t pid = bench::Launch(args);
    std::map<std::string, double> cores;
    if (WaitForFile(folder / "a.png", pid, 120)) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto before = ThreadTicks(pid);
        if (WaitForFile(folder / "b.png", pid, 60 + seconds * 4)) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const auto after = ThreadTicks(pid);
            const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
            Ticks ticks;
            for (const auto& [tid, v] : after) {
                auto it = before.find(tid);
                ticks[v.first] += v.second - (it == before.end() ? 0 : it->second.second);
            }
            double total = 0;
            for (const auto& [group, t] : ticks) total += cores[group] = static_cast<double>(t) / hz / wall;
            cores["total"] = total;
        }
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string text = bench::ReadText(log);
    if (text.find(std::string("check ") + kind.view + ": shown") == std::string::npos) cores.clear();
    return cores;
}

}  // namespace

int main(int argc, char** argv) {
    bench::ProgramBenchOptions options;
    options.runs = 3;
    options.seconds = 5;
    if (!bench::ReadProgramBenchOptions(argc, argv, "bench-standby", options)) return 2;
    if (!bench::ProgramAndPackPresent(options, "bench-standby")) return 0;
    const unsigned seed = options.seed;
    const int runs = options.runs;
    const double seconds = options.seconds;
    const std::string program = options.program, content = options.content;
    // Landforms with a model of their own (the standard view), and the panoramas.
    const std::vector<std::string> landforms = {"Everest", "Alps", "Kilimanjaro", "GreatRiftValley", "GrandCanyon", "Andes"};
    const std::vector<Kind> kinds = {
        {"entry", "", "CanvasEnter", false, {}},
        {"detail", "Terrain", "GUIDetailStandard(Clone)", false, landforms},
        {"detail-live", "Terrain", "GUIDetailStandard(Clone)", true, landforms},
        {"panorama", "VR", "GUIDetailVR(Clone)", false, {"StarrySky", "Desert", "Ocean", "Mountains", "Grassland", "Polar"}},
    };
    std::mt19937 rng(seed);
    const fs::path folder = bench::ScratchFolder("globe-bench-standby");
    std::printf("bench-standby seed %u, %d runs of %.0f s per kind, cores (CPU seconds per second)\n", seed, runs, seconds);
    const char* groups[] = {"total", "main", "rasterising", "tracker", "camera", "other"};
    for (const Kind& kind : kinds) {
        std::map<std::string, std::vector<double>> figures;
        int failed = 0;
        for (int r = 0; r < runs; ++r) {
            const auto cores = RunOnce(program, content, kind, rng, seconds, folder);
            if (cores.empty()) {
                ++failed;
                continue;
            }
            for (const char* g : groups) figures[g].push_back(cores.count(g) ? cores.at(g) : 0.0);
        }
        std::printf("bench-standby %-12s", kind.name);
        for (const char* g : groups) std::printf("  %s %.3f", g, bench::Median(figures[g], 0));
        if (failed) std::printf("  (%d of %d runs did not reach the view)", failed, runs);
        std::printf("\n");
    }
    fs::remove_all(folder);
    return 0;
}
