#include "app/content/language/LanguageTranslate.h"

#include "app/content/ReadFile.h"

namespace globe::app {

Task<> LanguageTranslate::Set(LanguageType lang) {
    Data = {};
    auto table = co_await ReadFile::TaskOpenFile("Text_Language.csv");
    const size_t column = static_cast<size_t>(lang) + 1;
    for (const auto& row : *table) {
        if (row.size() <= column)
            FailTask("Text_Language.csv: row " + row[0] + " has no column " + std::to_string(column));
        Data.try_emplace(row[0], row[column]);
    }
}

const std::string& LanguageTranslate::Text(const std::string& id) {
    auto it = Data.find(id);
    if (it == Data.end()) FailTask("translation " + id + " not found");
    return it->second;
}

}  // namespace globe::app
