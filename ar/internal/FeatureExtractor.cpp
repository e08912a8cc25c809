/*
 * Finds ORB features and spreads them over the picture, so that one richly textured spot does not
 * use up the whole budget. Extract ranks the candidates by response, lets each grid cell take its
 * quota, fills what is left by strength alone, and copies out the chosen points with their
 * descriptors. Without a picture or candidates both outputs come back empty.
 */
#include "ar/internal/FeatureExtractor.h"

#include <algorithm>
#include <numeric>

namespace globe::ar {

FeatureExtractor::FeatureExtractor(int maxFeatures_, int gridColumns_, int gridRows_, int levels)
    : maxFeatures(std::max(1, maxFeatures_)), gridColumns(std::max(1, gridColumns_)),
      gridRows(std::max(1, gridRows_)) {
    // Half as many again as candidates so the grid has something to choose from; a low FAST threshold keeps
    // dim and soft pictures usable, the grid then drops the weakest.
    orb = cv::ORB::create(maxFeatures * 3 / 2, 1.2f, std::max(1, levels), 19, 0, 2, cv::ORB::HARRIS_SCORE, 19, 10);
}

void FeatureExtractor::Extract(const cv::Mat& gray, std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors,
                               const cv::Mat& mask) {
    keypoints.clear();
    descriptors.release();
    if (gray.empty()) return;
    orb->detectAndCompute(gray, mask, candidates, candidateDescriptors);
    if (candidates.empty()) return;

    order.resize(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return candidates[a].response > candidates[b].response; });

    const int cells = gridColumns * gridRows;
    // For 1000 features on an 8 by 6 grid the quota is 20, so the cells take at most 960 and the
    // second pass gets the rest.
    const int quota = std::max(1, maxFeatures / cells);
    perCell.assign(cells, 0);
    std::vector<char> taken(candidates.size(), 0);
    std::vector<int> chosen;
    chosen.reserve(maxFeatures);
    const float cellW = static_cast<float>(gray.cols) / gridColumns;
    const float cellH = static_cast<float>(gray.rows) / gridRows;
    for (int i : order) {
        const cv::Point2f& p = candidates[i].pt;
        const int cx = std::clamp(static_cast<int>(p.x / cellW), 0, gridColumns - 1);
        const int cy = std::clamp(static_cast<int>(p.y / cellH), 0, gridRows - 1);
        int& count = perCell[cy * gridColumns + cx];
        if (count < quota) {
            ++count;
            taken[i] = 1;
            chosen.push_back(i);
        }
    }
    // Cells without texture leave budget over; the strongest remaining points take it.
    for (int i : order) {
        if (static_cast<int>(chosen.size()) >= maxFeatures) break;
        if (!taken[i]) chosen.push_back(i);
    }
    // Needed when there are more cells than features: the quota is then still 1, so the cells can
    // overshoot. The list is in order of strength, so the weakest are cut.
    if (static_cast<int>(chosen.size()) > maxFeatures) chosen.resize(maxFeatures);

    keypoints.reserve(chosen.size());
    descriptors.create(static_cast<int>(chosen.size()), candidateDescriptors.cols, candidateDescriptors.type());
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        keypoints.push_back(candidates[chosen[k]]);
        // Row k must describe keypoints[k], so both are filled in the same order.
        candidateDescriptors.row(chosen[k]).copyTo(descriptors.row(static_cast<int>(k)));
    }
}

}  // namespace globe::ar
