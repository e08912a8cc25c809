// globe-ar: boots the engine on a content pack, loads the first scene and runs until it quits.
#include "app/main/CommandLine.h"
#include "app/main/ProgramBackend.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace globe;
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(argc, argv, error)) {
        std::fprintf(stderr, "globe-ar: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cmd.logFile.empty()) Log::SetFile(cmd.logFile);

    auto backend = std::make_unique<ProgramBackend>();
    if (!cmd.locale.empty()) backend->locale = cmd.locale;
    EngineOptions options;
    options.contentDir = cmd.contentDir;
    options.dataDir = cmd.dataDir;
    options.fixedDeltaTime = cmd.fixedDt;
    options.maxFrames = cmd.frames;
    Engine engine(options, std::move(backend));
    Log::Info("globe-ar {} on {}", Application::Version(), cmd.contentDir.string());
    engine.Boot();
    int code = engine.Run();
    Log::Info("globe-ar stopped after {} frames", Time::FrameCount());
    return code;
}
