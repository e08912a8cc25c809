#pragma once
// A folder of numbered frames (PNG, JPEG), read in the order of their file names.
#include "ar/CameraSource.h"

#include <string>
#include <vector>

namespace globe::ar {

class FrameFolderSource final : public CameraSource {
public:
    explicit FrameFolderSource(std::string folder, double frameRate = 30);

    bool Open() override;
    bool Read(Image& frame) override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    double FrameRate() const override { return rate; }
    bool IsLive() const override { return false; }
    std::string Description() const override { return "frames in " + folder; }

private:
    std::string folder;
    double rate;
    std::vector<std::string> files;
    std::size_t next = 0;
    int width = 0, height = 0;
};

}  // namespace globe::ar
