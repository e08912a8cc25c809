#include "app/content/language/LanguageTranslate.h"

#include "app/content/ReadFile.h"
#include "engine/core/Log.h"

namespace globe::app {

Task<> LanguageTranslate::Set(LanguageType lang) {
    Data = {};
    auto table = co_await ReadFile::TaskOpenFile("Text_Language.csv");
    const size_t column = static_cast<size_t>(lang) + 1;
    for (const auto& row : *table) {
        // One damaged row must not keep the app from starting: its text is left out, the rest loads.
        if (row.size() <= column) {
            Log::Warning("Text_Language.csv: row {} has no column {}; left out", row.empty() ? "" : row[0], column);
            continue;
        }
        Data.try_emplace(row[0], row[column]);
    }
}

const std::string& LanguageTranslate::Text(const std::string& id) {
    auto it = Data.find(id);
    if (it == Data.end()) FailTask("translation " + id + " not found");
    return it->second;
}

}  // namespace globe::app
