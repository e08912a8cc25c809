#pragma once
// The current UI language: the user's stored choice ("LanguageInAPP"), else a default from the device
// language; switching stores the choice, reloads the translation table and tells every listener.
#include "app/content/language/LanguageType.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

#include <string>

namespace globe::app {

class Language {
public:
    Language() = delete;

    // Listeners are told once after each completed switch, with the new language. Components join it
    // before their first frame and leave it when destroyed; it lives as long as the process.
    static inline Event<LanguageType> LanguageListener;

    // The current language, fixed on first read from the stored setting or the device. A stored
    // "ZH_CN" is rewritten as "CN". A stored value that names no language is treated as absent (logged).
    static LanguageType Get();
    // "EN" on an English or Japanese device, "CN" on every other.
    static std::string GetDevice();
    // Stores `lt`, makes it current, loads its translation table and tells the listeners. Fails (and
    // tells nobody) when the table cannot be loaded completely.
    static Task<> SetLanguage(LanguageType lt);

    // Forgets the current language, as at the start of the process (tests and a new engine).
    static void ResetForNewProcess();

private:
    static inline LanguageType _language = LanguageType::UNKNOW;
};

}  // namespace globe::app
