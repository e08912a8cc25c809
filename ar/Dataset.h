#pragma once
// A set of image targets loaded from a dataset description:
//   <Dataset><ImageTarget name="Map" image="Map.jpg" width="0.30"/>
//            <GlobeTarget name="Globe" image="Globe.jpg" diameter="0.30"/>...</Dataset>
// Picture paths are relative to the description file, widths and diameters in metres. A globe target is
// a ball printed with an equirectangular picture (longitude -180..180 left to right, latitude 90..-90 top
// to bottom). Loading trains every target
// (features at the scales and tilts a camera sees them) and keeps the training in a cache so that the
// next load of the same pictures with the same parameters is instant.
#include "ar/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::ar {

struct TrainedTarget;  // the tracker's own training data, opaque outside the tracker
struct TrainedGlobe;

struct ImageTargetInfo {
    std::string name;
    float widthMetres = 0;
    float heightMetres = 0;  // from the width and the picture's aspect ratio
    int pictureWidth = 0;
    int pictureHeight = 0;
    // A globe target: widthMetres and heightMetres both hold its diameter.
    bool globe = false;
};

struct DatasetLoadOptions {
    // Where training caches are kept. Empty: a "TrackerCache" folder beside the description file. A folder
    // that cannot be written only costs the cache; loading still succeeds.
    std::string cacheFolder;
    bool useCache = true;
};

class Dataset {
public:
    // Reads and trains the description at `path`. Returns null, with the reason in `error`, when the file is
    // missing or not a dataset, when it holds no target, or when a target has no name, a width that is not
    // a positive number, a duplicate name, or a picture that cannot be decoded. A damaged cache file is
    // rebuilt, never fatal.
    static std::shared_ptr<Dataset> Load(const std::string& path, std::string* error = nullptr,
                                         const DatasetLoadOptions& options = {});
    // Trains one target from a picture held in memory (no cache). Null for an empty picture or a
    // non-positive width.
    static std::shared_ptr<Dataset> FromPicture(const std::string& name, const Image& picture,
                                                float widthMetres);

    // Trains one globe target from an equirectangular picture held in memory. Null for an empty picture or
    // a non-positive diameter.
    static std::shared_ptr<Dataset> FromGlobePicture(const std::string& name, const Image& picture,
                                                     float diameterMetres);

    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const std::string& Path() const { return path; }
    // Image targets first, then globe targets, each in file order.
    int TargetCount() const { return static_cast<int>(targets.size() + globes.size()); }
    // Out-of-range indices give an empty info.
    ImageTargetInfo Target(int index) const;
    // How many loaded targets came from the cache rather than fresh training.
    int CachedTargetCount() const { return cachedTargets; }

    const std::vector<std::shared_ptr<const TrainedTarget>>& Trained() const { return targets; }
    const std::vector<std::shared_ptr<const TrainedGlobe>>& TrainedGlobes() const { return globes; }

private:
    Dataset() = default;
    std::string path;
    std::vector<std::shared_ptr<const TrainedTarget>> targets;
    std::vector<std::shared_ptr<const TrainedGlobe>> globes;
    int cachedTargets = 0;
};

}  // namespace globe::ar
