#pragma once
// The application facade: quitting, version, frame rate, screen sleep, folders, device language,
// opening links, network reachability and the camera permission. Reads the running engine's backend.
#include "engine/core/Vector.h"

#include <filesystem>
#include <string>

namespace globe {

enum class SystemLanguage { ChineseSimplified, ChineseTraditional, Chinese, English, French, German, Japanese,
                            Korean, Spanish, Russian, Unknown };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Ends the run loop after this frame.
    static void Quit(int exitCode = 0);
    static const std::string& Version();
    static int TargetFrameRate() { return targetFrameRate; }
    // <= 0 means as fast as the display allows.
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Keeps the screen on while false.
    static void SetScreenSleep(bool allowed);
    static bool ScreenSleepAllowed() { return screenSleep; }
    // The writable data folder (stored settings, photos).
    static std::filesystem::path PersistentDataPath();
    // The packaged-assets folder of the content pack.
    static std::filesystem::path StreamingAssetsPath();
    static SystemLanguage DeviceLanguage();
    static std::string DeviceLocale();
    static bool OpenURL(const std::string& url);
    static NetworkReachability InternetReachability();
    // The camera permission of a phone: here, whether a camera can be opened.
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static Vector2 ScreenSize();

    // Maps a locale tag ("zh-CN", "zh_TW", "en-US", "fr") to a language.
    static SystemLanguage LanguageOfLocale(const std::string& locale);

private:
    static inline int targetFrameRate = 60;
    static inline bool screenSleep = true;
};

}  // namespace globe
