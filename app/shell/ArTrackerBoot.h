#pragma once
// Whether the AR tracker has been initialised, and initialising it. The AR globe subsystem installs
// the real initialisation; until then (and in tests) it only records that it happened.
#include <functional>

namespace globe::app {

class ArTrackerBoot {
public:
    static bool IsInitialized() { return initialized; }
    static void Initialize();
    // Installs what Initialize runs (once, on the first call).
    static void SetInitializer(std::function<void()> fn) { initializer = std::move(fn); }
    static void Reset() { initialized = false; }

private:
    static inline bool initialized = false;
    static inline std::function<void()> initializer;
};

}  // namespace globe::app
