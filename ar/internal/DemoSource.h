#pragma once
// The demo feed: DemoScene frames delivered as a camera would, one cycle of the camera path.
#include "ar/CameraSource.h"
#include "ar/DemoScene.h"

#include <memory>
#include <string>

namespace globe::ar {

class DemoSource final : public CameraSource {
public:
    // An empty picture path uses the drawn sample target.
    DemoSource(std::string picturePath, unsigned seed);

    bool Open() override;
    bool Read(Image& frame) override;
    int Width() const override;
    int Height() const override;
    CameraIntrinsics IntrinsicsGuess() const override;
    double FrameRate() const override { return 30; }
    bool IsLive() const override { return false; }
    std::string Description() const override;

private:
    std::string picturePath;
    unsigned seed;
    std::unique_ptr<DemoScene> scene;
    int next = 0;
};

}  // namespace globe::ar
