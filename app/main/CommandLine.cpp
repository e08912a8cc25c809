/*
 * Turns the program's arguments into option fields and works out the default content and data
 * folders. Parse fills in both folders first and then walks the arguments once, so a given option
 * replaces the default and a repeated one replaces the earlier value. It stops at the first bad
 * option, with the options before it already applied. Number texts go through ParseNumber, while
 * each range is checked at the option itself.
 */
#include "app/main/CommandLine.h"

#include "engine/tracking/TrackerSettings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace globe {
namespace {

// Succeeds only when the whole text is a number, so "12x" and an empty text fail. The integer
// branch also refuses a leading plus sign, leading spaces and values too large for T. The
// floating-point branch writes to out even when it returns false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        // strtod needs a terminating null character, which a string_view does not promise, hence
        // the copy; from_chars is given both ends instead.
        std::string s(text);
        out = static_cast<T>(std::strtod(s.c_str(), &end));
        // For an empty text, strtod stops at the terminator at once, which would look like a
        // complete parse without the last test.
        return end && *end == '\0' && !s.empty();
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: globe-ar [--content DIR] [--data DIR] [--lang CN|EN] [--fixed-dt SECONDS] [--frames N]\n"
           "                [--log FILE] [--camera SPEC] [--headless] [--window WxH]\n"
           "                [--screenshot FILE [--at SECONDS]] [--script FILE]\n"
           "  --camera SPEC   v4l2:/dev/videoN, camera:N, a video file, a folder of frames, demo:[PICTURE] or\n"
           "                  globe:[PICTURE] (a spinning globe)\n";
}

std::filesystem::path CommandLine::DefaultDataDir() {
    // An empty variable counts as unset; otherwise the folder would become relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "globe-ar";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/globe-ar";
    // With neither variable usable, data goes to the system's temporary folder, where it may not
    // last.
    return std::filesystem::temp_directory_path() / "globe-ar";
}

std::filesystem::path CommandLine::DefaultContentDir(const char* argv0) {
    std::error_code ec;
    // With the error code overload, a path that cannot be resolved comes back empty instead of
    // throwing.
    std::filesystem::path exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
    for (auto candidate : {exe.parent_path() / "pack", exe.parent_path() / "../share/globe-ar/pack"})
        if (std::filesystem::is_directory(candidate / "resources", ec)) return candidate;
    // When neither candidate has a resources folder, a path is still returned, so that Main's own
    // check can name it in its message.
    return exe.parent_path() / "pack";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    contentDir = DefaultContentDir(argc > 0 ? argv[0] : nullptr);
    dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advancing i here keeps the value from being read as the next option. The text itself is
        // not examined: "--log --headless" takes "--headless" as the file name.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // Parsing goes on after this, so a bad option further along still makes the call fail, and
        // Main then reports the error instead of plain help.
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--content") {
            if (!value(v)) return false;
            contentDir = v;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            dataDir = v;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            if (v == "CN")
                locale = "zh-CN";
            else if (v == "EN")
                locale = "en-US";
            else {
                error = "--lang takes CN or EN";
                return false;
            }
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return false;
            if (!ParseNumber(v, fixedDt) || fixedDt <= 0 || fixedDt > 1) {
                error = "--fixed-dt takes seconds between 0 and 1";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused, so the default of -1 remains distinct from anything the
            // user can give.
            if (!ParseNumber(v, frames) || frames < 0) {
                error = "--frames takes a whole number";
                return false;
            }
        } else if (arg == "--log") {
            if (!value(v)) return false;
            logFile = v;
        } else if (arg == "--camera") {
            if (!value(v)) return false;
            camera = v;
            // Main does not copy camera into the engine options; this call is what passes it to
            // the tracker settings.
            TrackerSettings::SetCameraSpec(camera);
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            // The text is split at the first x: 1280x720 gives 1280 and 720, while 1280x720x2
            // fails because "720x2" is not a whole number.
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), windowWidth) ||
                !ParseNumber(v.substr(x + 1), windowHeight) || windowWidth < 16 || windowHeight < 16 ||
                windowWidth > 16384 || windowHeight > 16384) {
                error = "--window takes WIDTHxHEIGHT in pixels, such as 1280x720";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            screenshot = v;
        } else if (arg == "--at") {
            if (!value(v)) return false;
            // This is accepted without --screenshot too, but Main looks at the time only when a
            // screenshot file is set.
            if (!ParseNumber(v, screenshotAt) || screenshotAt < 0) {
                error = "--at takes seconds from the start";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(v)) return false;
            script = v;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

}  // namespace globe
