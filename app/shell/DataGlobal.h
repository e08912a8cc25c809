#pragma once
// Entry into AR features, and the naming of narration clips:
// "AudioClip_" + category + "_" + language code + "/" + name + "_" + short code.
#include "app/content/language/LanguageType.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>

namespace globe::app {

class DataGlobal {
public:
    // Every entry into an AR feature goes through here; it runs `action` when one is given.
    static void TryLoad(const std::function<void()>& action);

    // The clip `name` of category `sort` (default the current category) in `lang` (default the current
    // language); null when there is none.
    static std::shared_ptr<AudioClip> GetAudioClip(const std::string& name);
    static std::shared_ptr<AudioClip> GetAudioClip(const std::string& name, const std::string& sort);
    static std::shared_ptr<AudioClip> GetAudioClip(const std::string& name, LanguageType lang);
    static std::shared_ptr<AudioClip> GetAudioClip(const std::string& name, const std::string& sort, LanguageType lang);
    static std::string AudioClipPath(const std::string& name, const std::string& sort, LanguageType lang);

    // "en" for EN, "cn" for every other value.
    static std::string GetLangugeShot(LanguageType languageType);
    static std::string GetLangugeShot();
};

}  // namespace globe::app
