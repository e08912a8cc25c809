/*
 * Keeps the current language in one static value, filled from the stored setting or the device on
 * first need and replaced by a switch. UNKNOW marks it as not yet read, which is how the reset at
 * engine start makes the next Get read the setting again.
 */
#include "app/content/language/Language.h"

#include "app/content/language/LanguageTranslate.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"

namespace globe::app {
namespace {
constexpr const char* kKey = "LanguageInAPP";
}

std::string Language::GetDevice() {
    SystemLanguage device = Application::DeviceLanguage();
    return device == SystemLanguage::English || device == SystemLanguage::Japanese ? "EN" : "CN";
}

LanguageType Language::Get() {
    std::string value = PlayerPrefs::HasKey(kKey) ? PlayerPrefs::GetString(kKey) : GetDevice();
    if (value == "ZH_CN") {
        PlayerPrefs::SetString(kKey, "CN");
        value = "CN";
    }
    if (_language == LanguageType::UNKNOW) {
        auto parsed = ParseLanguageType(value);
        if (!parsed) {
            // A damaged setting must not stop the app: fall back to the device's language.
            Log::Warning("stored language \"{}\" is not a language; using the device's", value);
            // GetDevice returns just "EN" or "CN", both of which parse, so the dereference below
            // has a value.
            parsed = ParseLanguageType(GetDevice());
        }
        _language = *parsed;
    }
    return _language;
}

Task<> Language::SetLanguage(LanguageType lt) {
    PlayerPrefs::SetString(kKey, NameOf(lt));
    _language = lt;
    co_await LanguageTranslate::Set(lt);
    // Raised after the table has loaded, because listeners look up their texts in it at once. If
    // the load fails, the new language is already stored and current.
    if (!LanguageListener.Empty()) LanguageListener.Raise(_language);
}

void Language::ResetForNewProcess() {
    _language = LanguageType::UNKNOW;
    LanguageListener.Clear();
    LanguageTranslate::Data.clear();
}

}  // namespace globe::app

#include "engine/scene/Startup.h"
namespace globe::app {
GLOBE_ON_ENGINE_START(LanguageState) { Language::ResetForNewProcess(); }
}  // namespace globe::app
