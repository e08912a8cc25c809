#pragma once
// The translation table of fixed UI texts: id -> text in the current language, from the packaged
// "Text_Language.csv" (column 1 Chinese, column 2 English; the first row with an id wins).
#include "app/content/language/LanguageType.h"
#include "engine/core/Task.h"

#include <string>
#include <unordered_map>

namespace globe::app {

class LanguageTranslate {
public:
    LanguageTranslate() = delete;

    static inline std::unordered_map<std::string, std::string> Data;

    // Empties Data, then fills it from the table for `lang`. A row too short for the language's column
    // is left out with a warning naming it; the others load.
    static Task<> Set(LanguageType lang);
    // Data[id]; fails the running task ("key not found") when the id is absent.
    static const std::string& Text(const std::string& id);
};

}  // namespace globe::app
