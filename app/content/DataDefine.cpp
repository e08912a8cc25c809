#include "app/content/DataDefine.h"

#include "app/content/language/Language.h"

#include "app/content/ReadFile.h"
#include "engine/scene/Resources.h"


namespace globe::app {

std::string DataDefine::CurrentFileName() { return "Text_" + SortTemp + "_" + NameOf(Language::Get()) + ".csv"; }

Task<std::shared_ptr<const ContentTable>> DataDefine::Cached(std::string path) {
    if (auto it = pathData.find(path); it != pathData.end()) {
        // Read once, used by many views: each view that uses a damaged table hears of it.
        if (it->second->Damaged()) Resources::WarnDamaged("table", path);
        co_return it->second;
    }
    std::shared_ptr<const ContentTable> table = co_await ReadFile::TaskOpenFile(path);
    // An overlapping first load may have stored its table meanwhile; that one stays.
    co_return pathData.try_emplace(path, std::move(table)).first->second;
}

Task<DataDefine::Row> DataDefine::GetData(std::string id) { return GetData(std::move(id), CurrentFileName()); }

Task<DataDefine::Row> DataDefine::GetData(std::string id, std::string path) {
    std::shared_ptr<const ContentTable> table = co_await Cached(path);
    const Row* row = table->Find(id);
    if (!row) FailTask("The given key '" + id + "' was not present in the table " + path + ".");
    co_return *row;
}

Task<std::shared_ptr<const ContentTable>> DataDefine::GetFile(std::string file) { return Cached(std::move(file)); }

Task<std::vector<std::string>> DataDefine::GetSortKeys(std::string fileName) {
    std::shared_ptr<const ContentTable> table = co_await ReadFile::TaskOpenFile("Text_" + fileName + ".csv");
    co_return table->Keys();
}

}  // namespace globe::app

#include "engine/scene/Startup.h"
namespace globe::app {
// The cache lives as long as the process, which in tests is as long as one engine.
GLOBE_ON_ENGINE_START(DataDefineCache) {
    DataDefine::pathData.clear();
    DataDefine::SortTemp.clear();
}
}  // namespace globe::app
