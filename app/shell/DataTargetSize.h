#pragma once
// Which AR scene the next entry opens, and the chosen globe model (stored as "currentEarthType"; a
// model counts as chosen only when a template of its name exists, so the default "MyNull" never does).
#include <string>

namespace globe::app {

class DataTargetSize {
public:
    // 0 the globe scene, 1 the science scene, 2 the textbook scene; any other value the globe scene.
    static inline int indexOfAR = 0;

    static std::string CurrentEarthType();
    static void SetCurrentEarthType(const std::string& name);
    static bool IsArTargetExist();
    // "" when no globe model is chosen; else the scene for indexOfAR.
    static std::string GetSceneLoadName();
};

}  // namespace globe::app
