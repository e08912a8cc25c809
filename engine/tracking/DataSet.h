#pragma once
// A set of image targets as the engine's tracker knows it: made by the tracker (CreateDataSet), loaded
// from a dataset description in the content pack, then switched on with ActivateDataSet.
#include <filesystem>
#include <string>
#include <vector>

namespace globe {

class DataSet {
public:
    virtual ~DataSet() = default;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Reads the description (an XML file, usually the pack's assets/ARDatasets/NAME.xml). False, with a
    // log line, for a missing or damaged file and for a set that is already loaded.
    bool Load(const std::filesystem::path& path);
    bool Loaded() const { return loaded; }
    // The path given to Load (empty before).
    const std::filesystem::path& Path() const { return path; }
    // The names of its targets once loaded, in file order.
    const std::vector<std::string>& TargetNames() const { return targetNames; }

protected:
    DataSet() = default;
    // Reads the file; fills `names` or says why not in `error`.
    virtual bool Read(const std::filesystem::path& file, std::vector<std::string>& names, std::string& error) = 0;

private:
    std::filesystem::path path;
    std::vector<std::string> targetNames;
    bool loaded = false;
};

}  // namespace globe
