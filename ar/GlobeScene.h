#pragma once
// A synthetic camera looking at a printed globe in a room: the ball spins on its tilted axis while the
// camera moves around it, near and far, from above, with a stand's meridian ring, a hand in front, the
// glare of a glossy print, dim light and motion blur, and stretches with the ball out of the view; and the
// same views of a plain ball or a ball with another picture. Every frame is a pure function of the picture,
// the scenario, the seed and the frame index, and comes with its ground truth.
#include "ar/Image.h"
#include "ar/Pose.h"

#include <memory>
#include <string_view>

namespace globe::ar {

enum class GlobeScenario {
    Orbit,       // the camera circles the standing globe
    Spin,        // a child spins the ball, up to a quarter turn per second either way, with motion blur
    SteadySpin,  // the camera held still while the ball turns a quarter turn per second eastward, motion blur
    Close,       // so near that the ball is larger than the frame
    Far,         // so far that the ball is about 60 pixels in radius
    Above,       // looking down on a polar cap
    Ring,        // the stand's meridian ring crosses the ball
    Hand,        // a hand in front of the ball
    Glare,       // the strong highlight of a glossy print
    Dim,         // a dim room: little light, more noise
    Leave,       // the camera swings away from the globe and back
    PlainBall,   // a ball without a picture (never a globe)
    OtherBall,   // a ball printed with another picture (never this globe)
};

std::string_view GlobeScenarioName(GlobeScenario scenario);
// True for the scenarios whose ball is the globe.
bool ShowsTheGlobe(GlobeScenario scenario);

struct GlobeSceneOptions {
    GlobeScenario scenario = GlobeScenario::Orbit;
    unsigned seed = 1;
    int frameCount = 300;  // frames per cycle, at 30 frames per second
    int width = 640;
    int height = 480;
    float fieldOfViewDegrees = 60;
    float diameterMetres = 0.30f;
};

struct GlobeFrameTruth {
    bool globeShown = false;  // the ball carries the globe picture (false for the plain and other balls)
    bool inView = false;      // the globe can be seen: most of the ball in the frame, or the ball filling it
    Pose pose;                // globe frame to camera, as the tracker reports it
    Point2 centre;            // the ball's centre in the frame
    float radiusPixels = 0;   // its apparent radius
    double visibleShare = 0;  // share of the ball's outline inside the frame
    float spinDegreesPerSecond = 0;
};

class GlobeScene {
public:
    // `picture` is the equirectangular globe picture (BGR or grey); an empty one is replaced by a drawn map.
    GlobeScene(const Image& picture, const GlobeSceneOptions& options);
    ~GlobeScene();
    GlobeScene(const GlobeScene&) = delete;
    GlobeScene& operator=(const GlobeScene&) = delete;

    // A BGR frame. Indices wrap around the cycle; negative ones count from the end.
    Image Render(int frameIndex, GlobeFrameTruth* truth = nullptr) const;
    GlobeFrameTruth Truth(int frameIndex) const;
    const GlobeSceneOptions& Options() const;
    CameraIntrinsics Intrinsics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe::ar
