#pragma once
// What the benches that launch the real program share: their options, a returning user's stored settings,
// the launch itself (output thrown away), reading the program's log, and the median of the runs.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace globe::bench {

// --seed N, --runs N, --program FILE, --content DIR, and --seconds S for a bench that takes a length.
struct ProgramBenchOptions {
    unsigned seed = 1;
    int runs = 3;
    double seconds = 0;  // 0: the bench takes no --seconds
    std::string program = GLOBE_BENCH_PROGRAM;
    std::string content = GLOBE_BENCH_PACK;
};

// Reads the options over `o`'s defaults; false, with the usage written, on anything else.
inline bool ReadProgramBenchOptions(int argc, char** argv, const char* name, ProgramBenchOptions& o) {
    const bool takesSeconds = o.seconds > 0;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value && a == "--seed") o.seed = static_cast<unsigned>(std::atoi(value));
        else if (value && a == "--runs") o.runs = std::max(1, std::atoi(value));
        else if (value && takesSeconds && a == "--seconds") o.seconds = std::max(1.0, std::atof(value));
        else if (value && a == "--program") o.program = value;
        else if (value && a == "--content") o.content = value;
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--runs N]%s [--program FILE] [--content DIR]\n", name,
                         takesSeconds ? " [--seconds S]" : "");
            return false;
        }
    }
    return true;
}

// Whether the program and its pack are there; says so when not, since a bench then measures nothing.
inline bool ProgramAndPackPresent(const ProgramBenchOptions& o, const char* name) {
    if (std::filesystem::exists(o.program) && std::filesystem::exists(o.content)) return true;
    std::printf("%s: no program or content pack here (%s, %s); nothing measured\n", name, o.program.c_str(),
                o.content.c_str());
    return false;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A launch's window and language, drawn as users' differ: window first, then language.
inline std::string DrawWindow(std::mt19937& rng) {
    static const char* const windows[] = {"1280x720", "1920x1080", "800x600", "2560x1080", "1024x768"};
    return windows[rng() % std::size(windows)];
}
inline std::string DrawLanguage(std::mt19937& rng) {
    static const char* const langs[] = {"CN", "EN"};
    return langs[rng() % std::size(langs)];
}

// A folder of this run's own for a bench's data and logs.
inline std::filesystem::path ScratchFolder(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

// The stored settings of a returning user: the privacy terms agreed, a globe chosen, the camera allowed.
inline void WriteReturningUserSettings(const std::filesystem::path& dataFolder, const std::string& lang) {
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / "settings.json")
        << "{\n  \"format\": 1,\n  \"values\": {\n    \"LanguageInAPP\": {\"string\":\"" << lang
        << "\"},\n    \"UserAgreePrivacy20220728\": {\"int\":1},\n"
           "    \"currentEarthType\": {\"string\":\"EarthTarget_Classic30\"},\n"
           "    \"PERMISSION_android.permission.CAMERA\": {\"int\":1}\n  }\n}\n";
}

// Starts args[0] with the arguments after it, its output thrown away; the child's pid (-1 on failure).
inline pid_t Launch(const std::vector<std::string>& args) {
    std::fflush(stdout);  // or the child's copy of the buffer is written again
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The median of `v`, or `none` when there are no runs.
inline double Median(std::vector<double> v, double none) {
    if (v.empty()) return none;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace globe::bench
