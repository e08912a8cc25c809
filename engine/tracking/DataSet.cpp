/*
 * Loads a data set at most once: Load has the subclass read the file and stores path and names
 * only on success, so a failed load can be tried again.
 */
#include "engine/tracking/DataSet.h"

#include "engine/core/Log.h"

namespace globe {

bool DataSet::Load(const std::filesystem::path& file) {
    if (loaded) {
        Log::Error("the dataset {} is already loaded; {} is not read", path.string(), file.string());
        return false;
    }
    std::vector<std::string> names;
    std::string error;
    if (!Read(file, names, error)) {
        Log::Error("cannot load the dataset {}: {}", file.string(), error);
        return false;
    }
    path = file;
    targetNames = std::move(names);
    loaded = true;
    return true;
}

}  // namespace globe
