/*
 * Plays a directory of pictures as a camera feed. Open lists the picture files in sorted order and
 * decodes the first to learn the frame size. Read then walks that list with the cursor `next`, so
 * Open has to run first, and opening again rewinds.
 */
#include "ar/internal/FrameFolderSource.h"

#include "ar/internal/ImageConvert.h"
#include "ar/internal/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace globe::ar {
namespace {

bool IsPicture(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

FrameFolderSource::FrameFolderSource(std::string folder_, double frameRate) : folder(std::move(folder_)), rate(frameRate) {}

bool FrameFolderSource::Open() {
    files.clear();
    next = 0;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && IsPicture(entry.path())) files.push_back(entry.path().string());
    // Names like frame_0001.png sort correctly as text; that is what numbered frames are written as.
    std::sort(files.begin(), files.end());
    if (files.empty()) return false;
    const cv::Mat first = ReadPicture(files.front(), false);
    if (first.empty()) return false;
    width = first.cols;
    height = first.rows;
    return true;
}

bool FrameFolderSource::Read(Image& frame) {
    while (next < files.size()) {
        const cv::Mat picture = ReadPicture(files[next++], false);
        if (picture.empty()) continue;  // a stray unreadable file does not end the sequence
        frame = FromMat(picture);
        // The reported size follows each picture, so it can change mid-sequence.
        width = picture.cols;
        height = picture.rows;
        return true;
    }
    return false;
}

}  // namespace globe::ar
