/*
 * Answers the static application calls by asking the engine that is current at that moment and,
 * through it, its backend. Neither pointer is kept, so answers follow whichever engine is running.
 * Without an engine, the queries that need one fall back to empty paths, an empty locale, no
 * network or a 1920 by 1080 screen.
 */
#include "engine/backend/Application.h"

#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cctype>

#ifndef GLOBE_VERSION_TEXT
#define GLOBE_VERSION_TEXT "0.0.0"
#endif

namespace globe {
namespace {
Backend* B() { return Engine::Current() ? &Engine::Current()->GetBackend() : nullptr; }
}  // namespace

void Application::Quit(int exitCode) {
    if (Engine* e = Engine::Current()) e->RequestQuit(exitCode);
}

const std::string& Application::Version() {
    static const std::string version = GLOBE_VERSION_TEXT;
    return version;
}

void Application::SetScreenSleep(bool allowed) {
    // Stored even when no engine runs yet: SdlBackend::Start reads the value back and applies it.
    screenSleep = allowed;
    if (Backend* b = B()) b->SetScreenSleep(allowed);
}

std::filesystem::path Application::PersistentDataPath() {
    return Engine::Current() ? Engine::Current()->Options().dataDir : std::filesystem::path();
}

std::filesystem::path Application::StreamingAssetsPath() {
    return Engine::Current() ? Engine::Current()->Options().contentDir / "assets" : std::filesystem::path();
}

SystemLanguage Application::LanguageOfLocale(const std::string& locale) {
    std::string l = locale;
    // Lower case and hyphens let one spelling match "zh_TW" and "zh-tw" alike. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return c == '_' ? '-' : std::tolower(c); });
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    if (starts("zh")) {
        // The region or script may stand anywhere in the tag, as in "zh-hant-hk"; "zh-cn" and a
        // bare "zh" fall through to simplified.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (starts("en")) return SystemLanguage::English;
    if (starts("fr")) return SystemLanguage::French;
    if (starts("de")) return SystemLanguage::German;
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("es")) return SystemLanguage::Spanish;
    if (starts("ru")) return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

std::string Application::DeviceLocale() { return B() ? B()->DeviceLocale() : std::string(); }

// An empty locale matches no prefix and so gives Unknown.
SystemLanguage Application::DeviceLanguage() { return LanguageOfLocale(DeviceLocale()); }

bool Application::OpenURL(const std::string& url) {
    Log::Info("opening {}", url);
    return B() && B()->OpenURL(url);
}

NetworkReachability Application::InternetReachability() {
    // The backend answers only yes or no, so a carrier network is never reported.
    return B() && B()->NetworkReachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                          : NetworkReachability::NotReachable;
}

bool Application::HasUserAuthorizedPermission(const std::string& permission) {
    // Only the camera is looked up; other permission names count as granted.
    if (permission == "android.permission.CAMERA") return B() && B()->CameraAvailable();
    return true;
}

Vector2 Application::ScreenSize() { return B() ? B()->ScreenSize() : Vector2{1920, 1080}; }

}  // namespace globe
