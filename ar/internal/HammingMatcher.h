#pragma once
// Nearest-neighbour matching of 256-bit ORB descriptors with a ratio test. A plain popcount loop: this
// OpenCV build's brute-force Hamming matcher is several times slower. On x86-64 processors with AVX-512's
// vector popcount the train rows are compared eight at a time, otherwise the loop is built for the POPCNT
// instruction where there is one; the choice is made at run time and gives the same matches.
#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

struct DescriptorMatch {
    int query = 0;
    int train = 0;
    int distance = 0;
};

class HammingMatcher {
public:
    // ratio: a match is kept when its distance is below ratio times the distance of the best match to a
    // different place of the target. Training holds each place several times (one per training view), so
    // the runner-up is taken among train features farther than `samePlaceRadius` reference pixels from the
    // best one. Distances above maxDistance are never matches.
    explicit HammingMatcher(float ratio = 0.8f, int maxDistance = 80, float samePlaceRadius = 6.0f);

    // query and train are CV_8U with 32 columns; trainPoints has one point per train row. Wrong shapes
    // give no matches.
    void Match(const cv::Mat& query, const cv::Mat& train, const std::vector<cv::Point2f>& trainPoints,
               std::vector<DescriptorMatch>& matches) const;

private:
    float ratio;
    int maxDistance;
    float samePlaceRadius;
};

}  // namespace globe::ar
