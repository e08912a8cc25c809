#pragma once
// ORB features spread over a grid, so that a textured corner of a picture cannot take the whole budget
// and leave the rest of the target without features.
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <vector>

namespace globe::ar {

class FeatureExtractor {
public:
    // `levels`: pyramid levels a factor 1.2 apart, so the largest scale found is 1.2^(levels - 1).
    explicit FeatureExtractor(int maxFeatures, int gridColumns = 8, int gridRows = 6, int levels = 6);

    // Fills at most maxFeatures keypoints and their descriptors (one 32-byte row each). An empty picture,
    // or an empty result, gives empty outputs. `mask` (8-bit, non-zero = usable) may be empty.
    void Extract(const cv::Mat& gray, std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors,
                 const cv::Mat& mask = {});
    int MaxFeatures() const { return maxFeatures; }

private:
    int maxFeatures;
    int gridColumns;
    int gridRows;
    cv::Ptr<cv::ORB> orb;
    std::vector<cv::KeyPoint> candidates;
    cv::Mat candidateDescriptors;
    std::vector<int> order;
    std::vector<int> perCell;
};

}  // namespace globe::ar
