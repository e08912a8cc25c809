#pragma once
// A seeded random family of camera sequences of a print lying on a table, for scoring a tracker on views
// nobody tuned it to: the table's surface (wood, cloth, paper, clutter), the hand-held camera path, the
// light, the blur and noise, a moving hand over the print, and the print leaving the view or being lifted
// off the table are all drawn from the seed. The table is a plane with the print, so it moves with it as a
// real table does. Every frame is a pure function of the picture, the options and the frame index, and
// comes with its ground truth.
#include "ar/Image.h"
#include "ar/Pose.h"

#include <memory>

namespace globe::ar {

enum class SceneCondition {
    Steady,    // an ordinary hand-held look at the print
    Tilt,      // steep views, up to 70 degrees
    Distance,  // from close up to far away
    Blur,      // motion blur, defocus and sensor noise
    Light,     // dim or over-bright light, uneven across the frame
    Hand,      // a hand moves over the print, covering up to about half of it
    Leave,     // the camera swings off the print and back, twice
    Lifted,    // the print is taken off the table for a while and put back
    Absent,    // the table without the print
};

const char* SceneConditionName(SceneCondition condition);

struct RandomSceneOptions {
    unsigned seed = 1;
    SceneCondition condition = SceneCondition::Steady;
    int frameCount = 150;
    int width = 640;
    int height = 480;
    float focalPixels = 554;  // square pixels, principal point at the centre
    // The print's width in the frame when seen square on, in pixels, drawn per sequence from this range
    // (the Distance condition goes beyond it both ways).
    float minWidthPixels = 160;
    float maxWidthPixels = 420;
};

struct SceneTruth {
    bool present = false;      // the print lies on the table
    bool inView = false;       // present, at least half inside the frame and at least 40 % of it uncovered
    bool gone = false;         // lifted, or less than 15 % of it inside the frame: nobody may show it
    double visibleShare = 0;   // share of the print inside the frame
    double coveredShare = 0;   // share of the print under the hand
    Corners corners{};         // where the picture's corners are, whether in view or not
};

class RandomScene {
public:
    // An empty picture makes every frame an Absent one.
    RandomScene(const Image& picture, const RandomSceneOptions& options);
    ~RandomScene();
    RandomScene(const RandomScene&) = delete;
    RandomScene& operator=(const RandomScene&) = delete;

    // A BGR frame; indices outside the sequence are clamped into it.
    Image Render(int frameIndex, SceneTruth* truth = nullptr) const;
    const RandomSceneOptions& Options() const;
    CameraIntrinsics Intrinsics() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A plain, low-texture card as people print them: a logo (a ring, a disc or a simple shape) and one or two
// words on a plain ground. BGR, 5:3, the same seed always giving the same card.
Image DrawPlainCard(unsigned seed, int width = 900);

}  // namespace globe::ar
