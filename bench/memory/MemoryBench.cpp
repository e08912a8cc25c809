// bench-memory [--seed N] [--runs N] [--program FILE] [--content DIR]
// Peak resident memory (the kernel's high-water mark of the whole process, the software GL's copies of
// the textures included) of the real program opening each module from the entry screen, headless on the
// demo feed of the printed globe, as a returning user: the entry screen, the globe scene with a category,
// a 360° panorama, the map puzzle, a science lesson and the textbook (these two in Chinese, the only
// language whose entry screen offers them). Each run ends with a check that the module is on screen; a
// run whose module never showed is counted apart. The seed draws each run's language, window size,
// category, panorama and lesson; medians over the runs.
#include "bench/common/ProgramLaunch.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace bench = globe::bench;

namespace {

struct Module {
    const char* name;
    bool chineseOnly;
    // The script's steps after the entry screen is up, from the seed's generator; its last line is the
    // check that the module is shown.
    std::string (*steps)(std::mt19937& rng);
};

template <std::size_t N>
std::string Pick(std::mt19937& rng, const char* const (&from)[N]) {
    return from[rng() % N];
}

const Module kModules[] = {
    {"entry screen", false, [](std::mt19937&) { return std::string("wait 2\ncheck CanvasEnter\n"); }},
    {"globe scene", false, [](std::mt19937& rng) {
         const char* const categories[] = {"Humanity", "Terrain", "Universe", "Animal", "Plant", "Ocean",
                                           "Building", "Dinosaur", "University", "SolarTerm"};
         return "tap CanvasEnter/ChildAR/ButtonPlayChild\nwait 3\ntap CanvasSceneMainAR/GoSelect/" +
                Pick(rng, categories) + "\nwait 4\ncheck CanvasSceneMainAR\n";
     }},
    {"panorama", false, [](std::mt19937& rng) {
         const char* const views[] = {"Desert", "Ocean", "Mountains", "Grassland", "StarrySky", "Polar"};
         const std::string first = Pick(rng, views);
         std::string any = "EarthConsole(Clone)/Root/Data/EarthConsole_VR(Clone)/" + first;
         for (const char* v : views)
             if (v != first) any += std::string(" | EarthConsole(Clone)/Root/Data/EarthConsole_VR(Clone)/") + v;
         return "tap CanvasEnter/ChildAR/ButtonPlayChild\nwait 3\ntap CanvasSceneMainAR/GoSelect/VR\nwait 0.5\n"
                "tap GUIAlertScanning(Clone)/Panel/ButtonClickEnter\nwait 1.5\ntapworld " + any +
                "\nwait 3\ncheck GUIDetailVR(Clone)\n";
     }},
    {"map puzzle", false, [](std::mt19937&) {
         return std::string("tap CanvasEnter/ButtonPlayMap\nwait 3\ncheck UIDialogSpellMap(Clone)\n");
     }},
    {"science lesson", true, [](std::mt19937& rng) {
         const char* const lessons[] = {"SolarSystem", "DayNight", "Seasons", "MoonPhases", "WaterCycle", "Rocks", "Plants", "EarthStructure"};
         return "tap CanvasEnter/ButtonPlayStudent\nwait 3\ntap CanvasSceneScienceAR/UISelect/Lessons/" +
                Pick(rng, lessons) + "\nwait 5\ncheck UILesson(Clone)\n";
     }},
    {"textbook", true, [](std::mt19937&) {
         return std::string("tap CanvasEnter/ButtonSecondaryGeography\nwait 3\ncheck CanvasSceneSecondaryGeography\n");
     }},
};

struct Run {
    double peakMiB = -1;
    bool shown = false;
};

Run Measure(const std::string& program, const std::string& content, const std::string& script,
            const std::string& lang, const std::string& window, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    bench::WriteReturningUserSettings(folder / "data", lang);
    const fs::path scriptFile = folder / "module.script", log = folder / "log.txt";
    std::ofstream(scriptFile) << "wait 1.5\n" << script << "quit\n";
    const std::vector<std::string> args = {program, "--content", content, "--data", (folder / "data").string(),
                                           "--lang", lang, "--window", window, "--headless", "--camera",
                                           "demo:" + (fs::path(content) / "assets/ARDatasets/Globe.jpg").string(),
                                           "--script", scriptFile.string(), "--log", log.string()};
    Run run;
    const pid_t pid = bench::Launch(args);
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    const std::string checked = script.substr(script.rfind("check ") + 6, script.rfind('\n') - script.rfind("check ") - 6);
    run.shown = bench::ReadText(log).find("check " + checked + ": shown") != std::string::npos;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    bench::ProgramBenchOptions options;
    options.runs = 3;
    if (!bench::ReadProgramBenchOptions(argc, argv, "bench-memory", options)) return 2;
    if (!bench::ProgramAndPackPresent(options, "bench-memory")) return 0;
    const unsigned seed = options.seed;
    const int runs = options.runs;
    const std::string program = options.program, content = options.content;
    std::mt19937 rng(seed);
    const fs::path folder = bench::ScratchFolder("globe-bench-memory");
    std::printf("bench-memory seed %u, %d runs a module, peak resident MiB of the whole process (medians)\n", seed,
                runs);
    for (const Module& module : kModules) {
        std::vector<double> peaks;
        int unseen = 0;
        for (int r = 0; r < runs; ++r) {
            const std::string window = bench::DrawWindow(rng);
            std::string lang = bench::DrawLanguage(rng);
            if (module.chineseOnly) lang = "CN";
            const Run run = Measure(program, content, module.steps(rng), lang, window, folder);
            if (run.peakMiB < 0) continue;
            peaks.push_back(run.peakMiB);
            unseen += !run.shown;
        }
        std::printf("bench-memory %-15s peak %6.0f MiB  (max %.0f)", module.name, bench::Median(peaks, -1),
                    peaks.empty() ? -1.0 : *std::max_element(peaks.begin(), peaks.end()));
        if (unseen) std::printf("  (%d of %d runs never showed it)", unseen, runs);
        std::printf("\n");
    }
    fs::remove_all(folder);
    return 0;
}
