#pragma once
// Names of scenes and tables used across the app.

namespace globe::app {

struct StringConsole {
    static constexpr const char* SceneEnter = "SceneEnter";
    static constexpr const char* SceneMainAR = "SceneMainAR";
    static constexpr const char* SceneScienceAR = "SceneScienceAR";
    static constexpr const char* SceneSecondaryGeography = "SceneSecondaryGeography";
    static constexpr const char* PSSClassData = "Text_PSS_ClassData.csv";
    static constexpr const char* PSSClassElementData = "Text_PSS_ClassElementData.csv";
};

}  // namespace globe::app
