#pragma once
// What the benches that launch the real program share: a returning user's stored settings, the launch
// itself (output thrown away), reading the program's log, and the median of the runs.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace globe::bench {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
