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
#include <string>

namespace globe {

class Backend;
class PrefsSaver;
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

    // Run by exit() when the program ends without the runtime being destroyed (the display library
    // exits when its display goes away): stores the settings and stops process-wide threads, so the
    // program ends with the code given to exit() rather than an abort.
    static void EndedByExit();

private:
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PrefsStore> prefs;
    // Writes the settings about a second after they change, and at once when the app is paused.
    std::unique_ptr<PrefsSaver> prefsSaver;
    std::string shownScene;  // the scene of the last frame presented
    static inline Runtime* current = nullptr;
};

}  // namespace globe
