#pragma once
// The top of the engine: creates and wires what a running program needs around the scene — the backend
// (input, window, drawing, device), stored settings, the resource kinds that decode pictures and sound,
// and the worker threads — then runs the engine's frames. It ends them in the reverse order.
//
//   Runtime runtime(options, std::make_unique<SdlBackend>(backendOptions));
//   runtime.Boot();
//   return runtime.Run();
#include "engine/scene/Engine.h"

#include <memory>

namespace globe {

class Backend;
class PrefsStore;

class Runtime {
public:
    Runtime(EngineOptions options, std::unique_ptr<Backend> backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Starts the backend, then loads the first scene (see Engine::Boot). False when the backend cannot
    // start or the pack has no first scene.
    bool Boot();
    // Runs frames at the application's target frame rate until quit (see Engine::Run).
    int Run();

    Engine& GetEngine() { return *engine; }
    Backend& GetBackend() { return *backend; }
    PrefsStore& Prefs() { return *prefs; }

private:
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
};

}  // namespace globe
