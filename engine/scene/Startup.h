#pragma once
// Start-up routines: functions that run once each after the first scene has loaded, with no caller,
// in no defined order. Each subsystem registers its own from a .cpp:
//   GLOBE_STARTUP(SoundEmitterInit) { SoundEmitter::Init(); }
#include <functional>
#include <string>
#include <vector>

namespace globe {

class StartupRoutines {
public:
    static bool Add(std::string name, std::function<void()> routine);
    static void RunAll();
    static std::vector<std::string> Names();

    // Process-wide state of a subsystem that must start afresh with each engine (a real run has one
    // engine; tests start many) registers a reset here; the engine runs them all when it starts.
    static bool AddReset(std::string name, std::function<void()> reset);
    static void RunResets();
    // Process-wide state that owns threads or devices (the tracker's worker and camera) registers a stop
    // here; the engine runs them all when it ends, after its objects and before its backend, so nothing
    // of it outlives the engine into the program's static destruction.
    static bool AddStop(std::string name, std::function<void()> stop);
    static void RunStops();
};

}  // namespace globe

#define GLOBE_STARTUP(name)                                                                   \
    static void globeStartup_##name();                                                        \
    [[maybe_unused]] static const bool globeStartupAdded_##name =                             \
        ::globe::StartupRoutines::Add(#name, &globeStartup_##name);                           \
    static void globeStartup_##name()

// Registers a stop of process-wide state, run when an engine ends:
//   GLOBE_ON_ENGINE_STOP(TrackerShutdown) { TrackerManager::ResetForNewEngine(); }
#define GLOBE_ON_ENGINE_STOP(name)                                                            \
    static void globeStop_##name();                                                           \
    [[maybe_unused]] static const bool globeStopAdded_##name =                                \
        ::globe::StartupRoutines::AddStop(#name, &globeStop_##name);                          \
    static void globeStop_##name()

// Registers a reset of process-wide state, run when an engine starts:
//   GLOBE_ON_ENGINE_START(LanguageState) { Language::ResetForNewProcess(); }
#define GLOBE_ON_ENGINE_START(name)                                                           \
    static void globeReset_##name();                                                          \
    [[maybe_unused]] static const bool globeResetAdded_##name =                               \
        ::globe::StartupRoutines::AddReset(#name, &globeReset_##name);                        \
    static void globeReset_##name()
