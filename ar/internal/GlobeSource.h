#pragma once
// The spinning-globe feed: GlobeScene frames of a globe that a child spins on its stand, delivered as a
// camera would, one cycle of the scene.
#include "ar/CameraSource.h"
#include "ar/GlobeScene.h"

#include <memory>
#include <string>

namespace globe::ar {

class GlobeSource final : public CameraSource {
public:
    // An empty picture path uses a drawn map on the ball.
    GlobeSource(std::string picturePath, unsigned seed);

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
    std::unique_ptr<GlobeScene> scene;
    int next = 0;
};

}  // namespace globe::ar
