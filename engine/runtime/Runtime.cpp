#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioClip.h"
#include "engine/backend/Application.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsSaver.h"
#include "engine/io/PrefsStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Startup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace globe {

Runtime::Runtime(EngineOptions options, std::unique_ptr<Backend> b) : backend(std::move(b)) {
    engine = std::make_unique<Engine>(options, *backend, backend.get());
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Warning("cannot create the data folder {}: {}", options.dataDir.string(), ec.message());
    prefs = std::make_unique<PrefsStore>(options.dataDir / "settings.json");
    prefs->Load();
    prefsSaver = std::make_unique<PrefsSaver>(*prefs);
    PlayerPrefs::Attach(prefs.get());
    engine->OnPause().Add([this] { prefsSaver->SaveNow(); });
    engine->OnFrameEnd().Add([this] {
        if (prefsSaver->TakeFailure()) engine->OnSettingsNotSaved().Raise();
        // A mark that start-up benches (and anyone reading a log) time a scene's first frame by: the frame
        // has been presented, and a scene change waits until after this hook.
        if (const std::string& scene = engine->Scenes().ActiveScene(); scene != shownScene) {
            shownScene = scene;
            Log::Debug("first frame of {}", scene);
        }
    });
    RegisterAudioKinds();
    RegisterPictureKinds();
    MainThread::SetDeterministic(options.deterministicIo);
    MainThread::StartWorkers(std::max(1, options.workerThreads));
    current = this;
    // Registered after the process-wide state above exists (the log, the work queues), so exit() runs
    // the hook before any of it is destroyed.
    Log::Debug("engine started on {}", options.contentDir.string());
    static const bool exitHook = std::atexit(&Runtime::EndedByExit) == 0;
    (void)exitHook;
}

Runtime::~Runtime() {
    MainThread::StopWorkers();
    engine->DestroyEverything();
    prefsSaver.reset();  // writes what is still unsaved
    PlayerPrefs::Attach(nullptr);
    backend->Stop();
    engine.reset();
    MainThread::SetDeterministic(false);
    current = nullptr;
}

void Runtime::EndedByExit() {
    Runtime* runtime = current;
    if (!runtime) return;
    Log::Warning("the program is ending while the engine runs (the display went away?); storing the settings");
    runtime->prefsSaver->SaveNow();
    // Threads of process-wide services (the tracker's worker, the camera) end before static destruction.
    StartupRoutines::RunStops();
}

bool Runtime::Boot() {
    if (!backend->Start(*engine)) {
        Log::Error("the backend could not start");
        return false;
    }
    return engine->Boot();
}

int Runtime::Run() {
    return engine->Run([] { return Application::TargetFrameRate(); });
}

}  // namespace globe
