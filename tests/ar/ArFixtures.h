#pragma once
// Shared helpers of the tracker tests: a drawn target, a scratch folder, and a dataset written into it.
#include "ar/Dataset.h"
#include "ar/Image.h"
#include "ar/Pose.h"

#include <filesystem>
#include <string>

namespace globe::ar::test {

// A fresh empty folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

const Image& SamplePicture();
// Writes the sample picture as NAME.png and returns the picture's file name.
std::string WriteSamplePicture(const std::filesystem::path& folder, const std::string& name);
void WriteText(const std::filesystem::path& file, const std::string& text);
// A trained one-target dataset of the sample picture, shared by the tests (training once saves time).
std::shared_ptr<Dataset> SampleDataset(float widthMetres = 0.30f);
// The pack's picture for printed globes (equirectangular, colour) and its path.
std::filesystem::path GlobePicturePath();
const Image& GlobePicture();
// A trained one-globe dataset of that picture, 0.30 m across, shared by the tests.
std::shared_ptr<Dataset> GlobeDataset();
// Mean distance of the four corners from where they should be, in pixels.
double MeanCornerError(const Corners& a, const Corners& b);

}  // namespace globe::ar::test
