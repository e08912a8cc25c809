#pragma once
// A synthetic camera looking at a printed target lying on a cluttered table: a smooth hand-held path with
// tilt, distance changes, light changes, mild noise and blur, and stretches without the target. Every frame
// is a pure function of the picture, the scenario, the seed and the frame index, and comes with its ground
// truth, so tests and benchmarks can score a tracker on it.
#include "ar/Image.h"
#include "ar/Pose.h"

#include <memory>

namespace globe::ar {

enum class DemoScenario {
    Tour,       // a bit of everything, with the target leaving the view once per cycle (the demo feed)
    Tilt,       // the view tilts up to 70 degrees in changing directions
    Distance,   // from close up to far away
    BlurNoise,  // growing blur and sensor noise
    Light,      // from dim to over-bright
    Occlusion,  // a hand-sized shape slides over the target
    Absent,     // the table without the target
};

struct DemoSceneOptions {
    DemoScenario scenario = DemoScenario::Tour;
    unsigned seed = 1;
    int frameCount = 300;  // frames per cycle of the camera path
    int width = 640;
    int height = 480;
    float fieldOfViewDegrees = 60;
};

struct DemoFrameTruth {
    bool inView = false;      // at least half of the target is in the frame and it is not mostly hidden
    double visibleShare = 0;  // share of the target inside the frame
    Corners corners{};        // where the picture's corners are, whether in view or not
    float tiltDegrees = 0;
    float distanceWidths = 0;  // camera distance in target widths
};

class DemoScene {
public:
    // An empty picture is replaced by DrawSampleTarget.
    DemoScene(const Image& picture, const DemoSceneOptions& options);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // A BGR frame. Indices wrap around the cycle; negative ones count from the end.
    Image Render(int frameIndex, DemoFrameTruth* truth = nullptr) const;
    DemoFrameTruth Truth(int frameIndex) const;
    const DemoSceneOptions& Options() const;
    CameraIntrinsics Intrinsics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe::ar
