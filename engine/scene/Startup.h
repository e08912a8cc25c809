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
};

}  // namespace globe

#define GLOBE_STARTUP(name)                                                                   \
    static void globeStartup_##name();                                                        \
    [[maybe_unused]] static const bool globeStartupAdded_##name =                             \
        ::globe::StartupRoutines::Add(#name, &globeStartup_##name);                           \
    static void globeStartup_##name()
