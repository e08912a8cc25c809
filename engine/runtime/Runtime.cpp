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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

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
        // has been presented, and a scene change waits until after this hook. A scene replaced at the end
        // of this frame was not drawn.
        const SceneManager& scenes = engine->Scenes();
        if (const std::string& scene = scenes.ActiveScene(); scene != shownScene && !scenes.ReplacedAtFrameEnd()) {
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

#ifdef __EMSCRIPTEN__
namespace {

// One engine frame per animation frame of the browser, which paces them to the display.
void BrowserFrame(void* arg) {
    auto& engine = *static_cast<Engine*>(arg);
    static double last = engine.Host().Now();
    static long frames = 0;
    const double now = engine.Host().Now();
    engine.Frame(static_cast<float>(std::min(0.25, now - last)));
    // The page's frame figures: how far apart the frames came (the browser's drawing included) and the
    // work of a frame in the program.
    static std::vector<double> apart, work;
    apart.push_back((now - last) * 1000);
    work.push_back((engine.Host().Now() - now) * 1000);
    if (work.size() == 300) {
        std::nth_element(apart.begin(), apart.begin() + 150, apart.end());
        std::nth_element(work.begin(), work.begin() + 150, work.end());
        Log::Info("frames: median {:.1f} ms apart, {:.1f} ms of work, over the last 300", apart[150], work[150]);
        apart.clear();
        work.clear();
    }
    last = now;
    ++frames;
    const long limit = engine.Options().maxFrames;
    if (engine.QuitRequested() || (limit >= 0 && frames >= limit)) {
        Log::Info("the engine stopped after {} frames", frames);
        emscripten_cancel_main_loop();
    }
}

}  // namespace
#endif

int Runtime::Run() {
#ifdef __EMSCRIPTEN__
    // The browser's main thread must return to its event loop between frames: the frames come from its
    // animation frames from here on, and this call does not return (the caller's stack stays as it is).
    emscripten_set_main_loop_arg(&BrowserFrame, engine.get(), 0, true);
    return 0;
#else
    return engine->Run([] { return Application::TargetFrameRate(); });
#endif
}

}  // namespace globe
