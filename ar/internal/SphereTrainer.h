#pragma once
// Trains a globe target: renders the picture on a ball seen from directions spread over the whole sphere,
// takes ORB features of each view where the surface faces the camera, and keeps them as globe points.
#include "ar/internal/TrainedGlobe.h"

#include <memory>
#include <string>

namespace globe::ar {

class SphereTrainer {
public:
    // Null for an empty picture or a diameter that is not positive. A picture that is not 2:1 is still
    // taken as equirectangular.
    static std::shared_ptr<TrainedGlobe> Train(const std::string& name, const cv::Mat& picture,
                                               float diameterMetres);
    // The same in two steps, for training read from a cache: the target with its picture levels and no
    // features, then its features.
    static std::shared_ptr<TrainedGlobe> Prepare(const std::string& name, const cv::Mat& picture,
                                                 float diameterMetres);
    static void TrainFeatures(TrainedGlobe& globe);
    // Names the training's version and settings: a cache made with other ones must not be used.
    static std::string ParameterKey();
};

}  // namespace globe::ar
