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
};

}  // namespace globe

#define GLOBE_STARTUP(name)                                                                   \
    static void globeStartup_##name();                                                        \
    [[maybe_unused]] static const bool globeStartupAdded_##name =                             \
        ::globe::StartupRoutines::Add(#name, &globeStartup_##name);                           \
    static void globeStartup_##name()

// Registers a reset of process-wide state, run when an engine starts:
//   GLOBE_ON_ENGINE_START(LanguageState) { Language::ResetForNewProcess(); }
#define GLOBE_ON_ENGINE_START(name)                                                           \
    static void globeReset_##name();                                                          \
    [[maybe_unused]] static const bool globeResetAdded_##name =                               \
        ::globe::StartupRoutines::AddReset(#name, &globeReset_##name);                        \
    static void globeReset_##name()
