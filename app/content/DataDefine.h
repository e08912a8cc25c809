#pragma once
// The shared front of the content tables: the current content category, the file name of its table in
// the current language, and a process-wide cache of parsed tables (entries are added on first use and
// never replaced or removed).
//
// GetData fails its task ("key not found") when the table has no row under the id; a missing file is
// cached as an empty table, so every lookup in it fails. Two first loads of one file that overlap both
// read it; the table stored first stays and both answer from it.
#include "app/content/ContentTable.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace globe::app {

class DataDefine {
public:
    using Row = ContentTable::Row;

    DataDefine() = delete;

    // The current content category ("Humanity", "Terrain", ...); empty until the user picks one.
    static inline std::string SortTemp;
    // Packaged file name -> its table.
    static inline std::unordered_map<std::string, std::shared_ptr<const ContentTable>> pathData;

    // The row under `id` in the table "Text_" + SortTemp + "_" + language code + ".csv", with the code
    // ("CN" or "EN") of the current language when the call starts.
    static Task<Row> GetData(std::string id);
    // The row under `id` in the table of the packaged file `path`.
    static Task<Row> GetData(std::string id, std::string path);
    // The whole cached table of `file`: the same object on every call.
    static Task<std::shared_ptr<const ContentTable>> GetFile(std::string file);
    // The keys, in file order, of "Text_" + fileName + ".csv", read afresh on every call (not cached).
    static Task<std::vector<std::string>> GetSortKeys(std::string fileName);

    // The file name of the current category's table in the current language.
    static std::string CurrentFileName();

private:
    static Task<std::shared_ptr<const ContentTable>> Cached(std::string path);
};

}  // namespace globe::app
