#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioClip.h"
#include "engine/backend/Application.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/render/Texture.h"

#include <algorithm>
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
    PlayerPrefs::Attach(prefs.get());
    RegisterAudioKinds();
    RegisterPictureKinds();
    MainThread::SetDeterministic(options.deterministicIo);
    MainThread::StartWorkers(std::max(1, options.workerThreads));
}

Runtime::~Runtime() {
    MainThread::StopWorkers();
    engine->DestroyEverything();
    prefs->Save();
    PlayerPrefs::Attach(nullptr);
    backend->Stop();
    engine.reset();
    MainThread::SetDeterministic(false);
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
