#pragma once
// The options of the globe-ar program.
#include <filesystem>
#include <string>

namespace globe {

struct CommandLine {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::string locale;  // from --lang: CN gives zh-CN, EN gives en-US
    float fixedDt = 0;
    long frames = -1;
    std::string logFile;
    std::string camera;  // from --camera: the tracker's camera source spec (empty: the default choice)
    bool help = false;
    bool headless = false;             // --headless: offscreen rendering, no window
    int windowWidth = 0;               // --window WxH (0: the reference size fitted into the screen)
    int windowHeight = 0;
    std::filesystem::path screenshot;  // --screenshot FILE: written at --at SECONDS, then the program stops
    double screenshotAt = 0;
    std::filesystem::path script;      // --script FILE: steps that drive the program (app/main/Script.h)

    // Fills the options from argv; false with the reason in `error` on a bad option.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
    // The default data folder: $XDG_DATA_HOME/globe-ar, else ~/.local/share/globe-ar.
    static std::filesystem::path DefaultDataDir();
    // The content pack beside the program, or in the build tree.
    static std::filesystem::path DefaultContentDir(const char* argv0);
};

}  // namespace globe
