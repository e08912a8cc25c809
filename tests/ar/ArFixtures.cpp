/*
 * Supplies the pictures, trained datasets and scratch folders that the tracker tests share.
 * Pictures and datasets are function-local statics: the first call draws, reads or trains them,
 * and later calls in the same process get the same object. The globe dataset is built from the
 * globe picture, which is read from the chosen path; the sample datasets are trained from one
 * drawn picture, one per width.
 */
#include "ArFixtures.h"

#include "ar/SampleTarget.h"
#include "ar/internal/ImageConvert.h"

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <random>

namespace globe::ar::test {

ScratchFolder::ScratchFolder() {
    std::random_device device;
    path = std::filesystem::temp_directory_path() / ("globe-ar-test-" + std::to_string(device()));
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

const Image& SamplePicture() {
    static const Image picture = DrawSampleTarget(800, 600, 1);
    return picture;
}

std::string WriteSamplePicture(const std::filesystem::path& folder, const std::string& name) {
    const Image& p = SamplePicture();
    // The matrix borrows the picture's pixels and row stride; imwrite only reads them, so the
    // const_cast changes nothing.
    const cv::Mat mat(p.height, p.width, CV_8UC3, const_cast<std::uint8_t*>(p.Row(0)), static_cast<std::size_t>(p.stride));
    cv::imwrite((folder / (name + ".png")).string(), mat);
    return name + ".png";
}

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::shared_ptr<Dataset> SampleDataset(float widthMetres) {
    static std::map<float, std::shared_ptr<Dataset>> cache;
    auto& slot = cache[widthMetres];
    // A failed training leaves the slot null, so the next call tries again.
    if (!slot) slot = Dataset::FromPicture("Globe", SamplePicture(), widthMetres);
    return slot;
}

std::filesystem::path GlobePicturePath() {
    const std::filesystem::path pack = GLOBE_TEST_PACK_DIR;
    const std::filesystem::path printed = pack / "assets/ARDatasets/GlobeSphere.jpg";
    return std::filesystem::exists(printed) ? printed : pack / "resources/Globe/EarthTexture.jpg";
}

const Image& GlobePicture() {
    static const Image picture = FromMat(cv::imread(GlobePicturePath().string(), cv::IMREAD_COLOR));
    return picture;
}

std::shared_ptr<Dataset> GlobeDataset() {
    static const std::shared_ptr<Dataset> dataset = Dataset::FromGlobePicture("Globe", GlobePicture(), 0.30f);
    return dataset;
}

double MeanCornerError(const Corners& a, const Corners& b) {
    double sum = 0;
    // Corners are paired by index, so both sets need the same order; all four off by (3, 4) gives
    // 5.
    for (std::size_t i = 0; i < 4; ++i) sum += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
    return sum / 4;
}

}  // namespace globe::ar::test
