// globe-ar: boots the engine on a content pack, loads the first scene and runs until it quits, in a
// window (or offscreen with --headless), optionally driven by a script or stopped by a screenshot.
#include "app/main/CommandLine.h"
#include "app/main/Script.h"
#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// The exit code is 2 for bad options, a script that does not load or a folder that is no content
// pack, 1 when the pack does not boot, and otherwise the value from the runtime.
int main(int argc, char** argv) {
    using namespace globe;
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(argc, argv, error)) {
        std::fprintf(stderr, "globe-ar: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    // Help is answered before the script and the content pack are looked at, so it works without
    // either.
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cmd.logFile.empty()) Log::SetFile(cmd.logFile);
    Script script;
    if (!cmd.script.empty() && !script.Load(cmd.script.string(), error)) {
        std::fprintf(stderr, "globe-ar: %s\n", error.c_str());
        return 2;
    }

    std::error_code ec;
    // The check comes before the backend and the runtime are made, so a wrong folder ends with a
    // clear message. With the error code overload, an unreadable path counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(cmd.contentDir / "resources" / "Scenes.json", ec)) {
        std::fprintf(stderr, "globe-ar: %s is not a content pack (it has no resources/Scenes.json)\n",
                     cmd.contentDir.string().c_str());
        return 2;
    }

    SdlBackendOptions backendOptions;
    backendOptions.offscreen = cmd.headless;
    backendOptions.width = cmd.windowWidth;
    backendOptions.height = cmd.windowHeight;
    backendOptions.locale = cmd.locale;
    auto backend = std::make_unique<SdlBackend>(backendOptions);
    // Ownership of the backend moves to the runtime below, so the plain pointer is taken first for
    // the two callbacks.
    SdlBackend* sdl = backend.get();
    bool screenshotTaken = false;
    // The callbacks refer to local variables by reference. Those are declared before the runtime
    // and so are destroyed after it, which keeps them valid for as long as the runtime can call
    // back.
    sdl->afterPoll = [&] { script.BeforeFrame(Time::UnscaledTime()); };
    sdl->afterPresent = [&] {
        script.AfterFrame();
        // Without --at the time is 0, so the first presented frame for which LastFrameSeen is true
        // is captured. The flag keeps a frame presented after the quit request from capturing
        // again.
        if (!cmd.screenshot.empty() && !screenshotTaken && Time::UnscaledTime() >= cmd.screenshotAt &&
            sdl->LastFrameSeen()) {
            screenshotTaken = true;
            ScreenCapture::CaptureScreenshot(cmd.screenshot);
            Application::Quit();
        }
    };

    EngineOptions options;
    options.contentDir = cmd.contentDir;
    options.dataDir = cmd.dataDir;
    options.fixedDeltaTime = cmd.fixedDt;
    options.maxFrames = cmd.frames;
    Runtime runtime(options, std::move(backend));
    Log::Info("globe-ar {} on {}", Application::Version(), cmd.contentDir.string());
    if (!runtime.Boot()) {
        std::fprintf(stderr, "globe-ar: the content pack %s cannot start (see the log)\n",
                     cmd.contentDir.string().c_str());
        return 1;
    }
    int code = runtime.Run();
    Log::Info("globe-ar stopped after {} frames", Time::FrameCount());
    return code;
}
