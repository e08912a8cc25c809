/*
 * Builds the resource path of a narration clip and fetches the clip through ReadFile. The shorter
 * GetAudioClip overloads fill in the current category or language at the moment of the call, so
 * the same name can give another clip after either has changed.
 */
#include "app/shell/DataGlobal.h"

#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"

namespace globe::app {

void DataGlobal::TryLoad(const std::function<void()>& action) {
    if (action) action();
}

std::string DataGlobal::GetLangugeShot(LanguageType languageType) { return languageType == LanguageType::EN ? "en" : "cn"; }

std::string DataGlobal::GetLangugeShot() { return GetLangugeShot(Language::Get()); }

// The language appears twice: "lion" in category "animal" for EN gives "AudioClip_animal_" +
// NameOf(EN) + "/lion_en". Packaged clips must follow both parts to be found.
std::string DataGlobal::AudioClipPath(const std::string& name, const std::string& sort, LanguageType lang) {
    return "AudioClip_" + sort + "_" + NameOf(lang) + "/" + name + "_" + GetLangugeShot(lang);
}

std::shared_ptr<AudioClip> DataGlobal::GetAudioClip(const std::string& name, const std::string& sort, LanguageType lang) {
    return ReadFile::GetAudioClip(AudioClipPath(name, sort, lang));
}

std::shared_ptr<AudioClip> DataGlobal::GetAudioClip(const std::string& name) {
    return GetAudioClip(name, DataDefine::SortTemp, Language::Get());
}

std::shared_ptr<AudioClip> DataGlobal::GetAudioClip(const std::string& name, const std::string& sort) {
    return GetAudioClip(name, sort, Language::Get());
}

std::shared_ptr<AudioClip> DataGlobal::GetAudioClip(const std::string& name, LanguageType lang) {
    return GetAudioClip(name, DataDefine::SortTemp, lang);
}

}  // namespace globe::app
