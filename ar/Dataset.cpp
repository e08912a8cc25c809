/*
 * Builds datasets of flat picture targets and globe targets, from one picture in memory or from an
 * XML file naming several. A flat target gets its name and sizes from Train, its features from
 * TargetTrainer or the training cache, and its levels last; a globe is trained by SphereTrainer in
 * a single step. Load checks each entry before training it, and the first bad one fails the whole
 * load, the partly filled dataset being released on return.
 */
#include "ar/Dataset.h"

#include "ar/FileInside.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/ReadPicture.h"
#include "ar/internal/SphereTrainer.h"
#include "ar/internal/TargetTrainer.h"
#include "ar/internal/TrainingCache.h"

#include <opencv2/imgcodecs.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace globe::ar {
namespace {

// `error` is optional, so callers may pass null when they do not need the reason.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Fills in only the description; the features and levels are added afterwards. The picture must
// not be empty, as its width is the divisor: 800 by 600 pixels at 0.2 m wide gives a height of
// 0.15 m.
std::shared_ptr<TrainedTarget> Train(const std::string& name, const cv::Mat& picture, float widthMetres) {
    auto target = std::make_shared<TrainedTarget>();
    target->info.name = name;
    target->info.widthMetres = widthMetres;
    target->info.pictureWidth = picture.cols;
    target->info.pictureHeight = picture.rows;
    target->info.heightMetres = widthMetres * static_cast<float>(picture.rows) / static_cast<float>(picture.cols);
    return target;
}

}  // namespace

Dataset::~Dataset() = default;

// One index runs over both lists, flat targets first: with two targets and one globe, index 2
// reads globes[0]. An index out of range gives a default description.
ImageTargetInfo Dataset::Target(int index) const {
    if (index < 0 || index >= TargetCount()) return {};
    const auto i = static_cast<std::size_t>(index);
    return i < targets.size() ? targets[i]->info : globes[i - targets.size()]->info;
}

std::shared_ptr<Dataset> Dataset::FromPicture(const std::string& name, const Image& picture, float widthMetres) {
    cv::Mat mat = WrapImage(picture);
    // Written as a negated comparison so that NaN is refused along with zero and negative widths.
    if (mat.empty() || !(widthMetres > 0)) return nullptr;
    auto target = Train(name, mat, widthMetres);
    // Both training steps work on this reference, not on the picture itself; the features come
    // first, as in Load.
    const cv::Mat reference = TargetTrainer::MakeReference(mat);
    TargetTrainer::TrainFeatures(reference, *target);
    TargetTrainer::BuildLevels(reference, *target);
    std::shared_ptr<Dataset> dataset(new Dataset());
    dataset->targets.push_back(std::move(target));
    return dataset;
}

std::shared_ptr<Dataset> Dataset::FromGlobePicture(const std::string& name, const Image& picture, float diameter) {
    auto globe = SphereTrainer::Train(name, WrapImage(picture), diameter);
    if (!globe) return nullptr;
    std::shared_ptr<Dataset> dataset(new Dataset());
    dataset->globes.push_back(std::move(globe));
    return dataset;
}

std::shared_ptr<Dataset> Dataset::Load(const std::string& path, std::string* error, const DatasetLoadOptions& options) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        Fail(error, path + ": " + parsed.description());
        return nullptr;
    }
    const pugi::xml_node root = document.child("Dataset");
    if (!root) {
        Fail(error, path + ": no <Dataset> element");
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::string cacheFolder =
        options.cacheFolder.empty() ? (folder / "TrackerCache").string() : options.cacheFolder;
    // Seeds each picture's hash below, so a change in the training parameters alters every key and
    // older cache entries no longer match.
    const std::uint64_t parameterSeed = TrainingCache::Hash(TargetTrainer::ParameterKey());

    std::shared_ptr<Dataset> dataset(new Dataset());
    dataset->path = path;
    // Shared by both kinds, so an image target and a globe target cannot have the same name
    // either.
    std::set<std::string> names;
    for (const pugi::xml_node node : root.children()) {
        const std::string kind = node.name();
        const bool isGlobe = kind == "GlobeTarget";
        // Other elements are passed over without an error.
        if (kind != "ImageTarget" && !isGlobe) continue;
        const std::string name = node.attribute("name").as_string();
        const std::string image = node.attribute("image").as_string();
        const char* sizeName = isGlobe ? "diameter" : "width";
        const std::string widthText = node.attribute(sizeName).as_string();
        char* end = nullptr;
        // The number is read from the attribute's text so that trailing characters show: for
        // "0.2m", `end` stops at the "m" and the check below refuses it.
        const float width = std::strtof(widthText.c_str(), &end);
        if (name.empty()) {
            Fail(error, path + ": an " + kind + " without a name");
            return nullptr;
        }
        if (!names.insert(name).second) {
            Fail(error, path + ": target " + name + " appears twice");
            return nullptr;
        }
        // "inf" is greater than 0 and parses completely, so it takes the isfinite test to refuse
        // it.
        if (widthText.empty() || end == nullptr || *end != '\0' || !(width > 0) || !std::isfinite(width)) {
            Fail(error, path + ": target " + name + " needs a positive " + sizeName + " in metres");
            return nullptr;
        }
        // A path with no directory part has an empty parent, and "." then names the current
        // folder. FileInside gives an empty path for a picture outside the folder.
        const std::filesystem::path picturePath = FileInside(folder.empty() ? "." : folder, image);
        if (picturePath.empty()) {
            Fail(error, path + ": target " + name + ": the picture " + image + " is outside the dataset's folder");
            return nullptr;
        }
        std::ifstream file(picturePath, std::ios::binary);
        // The file is read as raw bytes once, for decoding here and for the cache key below, so
        // the key follows the file's content and not its name or time.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const cv::Mat picture = DecodePicture(bytes, isGlobe ? cv::IMREAD_COLOR : cv::IMREAD_GRAYSCALE);
        // A file that could not be opened gives no bytes and so no picture, which is why the
        // stream is not tested by itself.
        if (image.empty() || picture.empty()) {
            Fail(error, path + ": target " + name + ": cannot read picture " + picturePath.string());
            return nullptr;
        }
        if (isGlobe) {
            dataset->globes.push_back(SphereTrainer::Train(name, picture, width));
            // Globes do not use the cache: they are trained at each load and not counted in
            // cachedTargets.
            continue;
        }
        auto target = Train(name, picture, width);
        const cv::Mat reference = TargetTrainer::MakeReference(picture);
        const std::uint64_t key = TrainingCache::Hash(bytes, parameterSeed);
        const std::string cachePath = TrainingCache::FilePath(cacheFolder, name, key);
        // A hit saves only TrainFeatures. On a miss the features are trained and, if caching is
        // on, stored for the next load.
        if (options.useCache && TrainingCache::Read(cachePath, key, *target)) {
            ++dataset->cachedTargets;
        } else {
            TargetTrainer::TrainFeatures(reference, *target);
            if (options.useCache) TrainingCache::Write(cachePath, key, *target);
        }
        // Runs after a hit as well as after training, because the cache is written before the
        // levels exist; the reference is therefore needed in both cases.
        TargetTrainer::BuildLevels(reference, *target);
        dataset->targets.push_back(std::move(target));
    }
    // A well-formed file without a target counts as a failure, so a dataset returned by Load has
    // at least one.
    if (dataset->TargetCount() == 0) {
        Fail(error, path + ": the dataset holds no ImageTarget or GlobeTarget");
        return nullptr;
    }
    return dataset;
}

}  // namespace globe::ar
