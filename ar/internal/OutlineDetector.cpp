#include "ar/internal/OutlineDetector.h"

#include "ar/internal/QuadGeometry.h"
#include "ar/internal/SurfaceCarrier.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace globe::ar {
namespace {

constexpr int kMaxCandidates = 12;
constexpr double kMinArea = 1500;  // an 80 x 30 pixel card seen at a slant
constexpr int kMinCells = 6;
constexpr float kMinThumbnailMatch = 0.4f;
constexpr double kMinSolidity = 0.75;
constexpr int kThumbnail = 32;
// The mean gap between grey and the weakest colour channel above which a table is coloured.
constexpr double kColouredTable = 12;

// The mean gap between grey and the weakest channel of `colour` on a sparse grid. A pixel's weakest channel
// is never above the weakest channel of an average, so on the same pixels this is never below the gap of
// the smoothed half-resolution pictures: a table it calls grey is grey there too.
double ColourGap(const cv::Mat& grey, const cv::Mat& colour) {
    constexpr int kStep = 8;
    const int channels = colour.channels();
    double sum = 0;
    int count = 0;
    for (int y = kStep / 2; y < colour.rows; y += kStep) {
        const auto* c = colour.ptr<std::uint8_t>(y);
        const auto* g = grey.ptr<std::uint8_t>(y);
        for (int x = kStep / 2; x < colour.cols; x += kStep, ++count) {
            const auto* p = c + x * channels;
            sum += std::abs(static_cast<int>(g[x]) - std::min({p[0], p[1], p[2]}));
        }
    }
    return count > 0 ? sum / count : 0;
}

// A four-sided convex approximation of `contour`, clockwise on screen (y down) as the target's outline is.
bool QuadOf(const std::vector<cv::Point>& contour, double minArea, double maxArea, std::vector<cv::Point>& polygon,
            std::vector<cv::Point>& hull, std::pair<double, std::array<cv::Point2f, 4>>& out) {
    if (contour.size() < 4) return false;
    // The polygon's corners are points of the contour, so it never outgrows the contour's box.
    if (cv::boundingRect(contour).area() < minArea) return false;
    const double perimeter = cv::arcLength(contour, true);
    if (perimeter < 120) return false;
    cv::approxPolyDP(contour, polygon, 0.03 * perimeter, true);
    // Fingers over a card's edge bite into its outline; the hull closes the bite. Most of the hull must be
    // the blob's own, so that a ragged blob of the table does not pass for a card.
    if (polygon.size() != 4 || !cv::isContourConvex(polygon)) {
        const double own = cv::contourArea(contour);
        if (own < kMinSolidity * minArea) return false;
        cv::convexHull(contour, hull);
        if (own < kMinSolidity * cv::contourArea(hull)) return false;
        cv::approxPolyDP(hull, polygon, 0.03 * cv::arcLength(hull, true), true);
    }
    if (polygon.size() != 4 || !cv::isContourConvex(polygon)) return false;
    const double area = cv::contourArea(polygon);
    if (area < minArea || area > maxArea) return false;
    for (std::size_t i = 0; i < 4; ++i) out.second[i] = cv::Point2f(polygon[i]);
    if (cv::contourArea(std::vector<cv::Point2f>(out.second.begin(), out.second.end()), true) < 0)
        std::reverse(out.second.begin(), out.second.end());
    out.first = area;
    return true;
}

}  // namespace

// Paper is brighter than what it lies on: blobs of `halfImage` (half resolution) brighter than their
// surroundings outline a card even where blur or noise break its edges apart. The blobs are only boxes to
// look in; each blob's own threshold on `fullImage`, halfway between the paper and the table around it,
// puts the outline where the smeared edge is.
void OutlineDetector::FindPaper(const cv::Mat& halfImage, const std::function<const cv::Mat&(cv::Rect)>& fullImage,
                                double threshold, double maxArea) {
    cv::resize(halfImage, local, cv::Size(std::max(1, halfImage.cols / 4), std::max(1, halfImage.rows / 4)), 0, 0,
               cv::INTER_AREA);
    cv::blur(local, local, cv::Size(5, 5));
    cv::resize(local, local, halfImage.size(), 0, 0, cv::INTER_LINEAR);
    cv::subtract(halfImage, local, bright);
    cv::threshold(bright, bright, threshold, 255, cv::THRESH_BINARY);
    cv::findContours(bright, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    const cv::Rect whole(0, 0, 2 * halfImage.cols, 2 * halfImage.rows);
    std::vector<cv::Point> polygon, hull;
    std::pair<double, std::array<cv::Point2f, 4>> quad;
    for (const auto& blob : contours) {
        const cv::Rect halfBox = cv::boundingRect(blob);
        const cv::Rect box(2 * halfBox.x, 2 * halfBox.y, 2 * halfBox.width, 2 * halfBox.height);
        if (box.area() < kMinArea || box.area() > maxArea) continue;
        const cv::Rect around = (box + cv::Size(16, 16) - cv::Point(8, 8)) & whole;
        cv::threshold(fullImage(around), patch, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        cv::findContours(patch, blobContours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, around.tl());
        for (const auto& contour : blobContours)
            if (QuadOf(contour, kMinArea, maxArea, polygon, hull, quad)) found.push_back(quad);
    }
}

void OutlineDetector::Prepare(const cv::Mat& frame, bool withEdges, const cv::Mat& colour) {
    candidates.clear();
    found.clear();
    if (frame.empty()) return;
    cv::GaussianBlur(frame, smoothed, cv::Size(5, 5), 1.0);
    cv::Scalar mean, stddev;
    cv::meanStdDev(smoothed, mean, stddev);
    const double maxArea = 0.7 * frame.total();
    std::vector<cv::Point> polygon, hull;
    std::pair<double, std::array<cv::Point2f, 4>> quad;

    cv::resize(smoothed, half, cv::Size(std::max(1, frame.cols / 2), std::max(1, frame.rows / 2)), 0, 0,
               cv::INTER_AREA);
    cv::Mat region;
    FindPaper(half, [&](cv::Rect r) -> const cv::Mat& { return region = smoothed(r); }, std::max(8.0, 0.3 * stddev[0]),
              maxArea);
    // White paper on a coloured table can be as bright in grey as the table, but not in its weakest colour
    // channel: white is bright in all three.
    // Only where the weakest channel tells more than grey does: on a grey table it is grey again.
    if (!colour.empty() && colour.size() == frame.size() && (colour.channels() == 3 || colour.channels() == 4) &&
        colour.depth() == CV_8U && ColourGap(frame, colour) > kColouredTable) {
        cv::resize(colour, halfColour, half.size(), 0, 0, cv::INTER_AREA);
        std::vector<cv::Mat> channels;
        cv::split(halfColour, channels);
        cv::min(channels[0], channels[1], whiteHalf);
        cv::min(whiteHalf, channels[2], whiteHalf);
        // The weakest channel is the noisiest: smoothed as the grey frame was.
        cv::GaussianBlur(whiteHalf, whiteHalf, cv::Size(5, 5), 1.0);
        cv::Scalar whiteMean, whiteSpread;
        cv::meanStdDev(whiteHalf, whiteMean, whiteSpread);
        // At full resolution only around the blobs found.
        const auto weakest = [&](cv::Rect r) -> const cv::Mat& {
            cv::split(colour(r), channels);
            cv::min(channels[0], channels[1], white);
            cv::min(white, channels[2], white);
            cv::GaussianBlur(white, white, cv::Size(5, 5), 1.0);
            return white;
        };
        FindPaper(whiteHalf, weakest, std::max(8.0, 0.3 * whiteSpread[0]), maxArea);
    }

    // Edges relative to the frame's contrast, so that dim and noisy frames keep their outlines. (At half
    // resolution they cost a third as much but lose a sixth of the cards.)
    if (withEdges) {
        const double high = std::clamp(1.2 * stddev[0], 12.0, 90.0);
        cv::Canny(smoothed, edges, high / 3, high);
        cv::dilate(edges, edges, cv::Mat());
        cv::findContours(edges, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
        for (const auto& contour : contours)
            if (QuadOf(contour, kMinArea, maxArea, polygon, hull, quad)) found.push_back(quad);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The same paper found by several sources is one candidate.
    const auto near = [](const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
        for (std::size_t i = 0; i < 4; ++i)
            if (cv::norm(a[i] - b[i]) > 3) return false;
        return true;
    };
    for (std::size_t i = 0; i < found.size() && static_cast<int>(candidates.size()) < kMaxCandidates; ++i)
        if (std::none_of(candidates.begin(), candidates.end(), [&](const auto& c) { return near(c, found[i].second); }))
            candidates.push_back(found[i].second);
    // Each candidate's inside, squared to a thumbnail once for every target and turn it is compared with.
    thumbnails.resize(candidates.size());
    const float edge = static_cast<float>(kThumbnail) - 0.5f;
    const cv::Point2f square[4] = {{-0.5f, -0.5f}, {edge, -0.5f}, {edge, edge}, {-0.5f, edge}};
    for (std::size_t c = 0; c < candidates.size(); ++c)
        cv::warpPerspective(frame, thumbnails[c], cv::getPerspectiveTransform(square, candidates[c].data()),
                            cv::Size(kThumbnail, kThumbnail), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP);
}

bool OutlineDetector::Detect(const cv::Mat& frame, const TrainedTarget& target, cv::Matx33d& homography,
                             double& blurPixels) const {
    double best = kMinEvidence;
    bool any = false;
    const cv::Point2f from[4] = {target.outline[0], target.outline[1], target.outline[2], target.outline[3]};
    // A thumbnail of the whole target turns most candidates away for the price of one correlation; the
    // cell-by-cell check runs on the few that pass. A candidate's corner k taken for the target's corner 0
    // is the thumbnail of the target turned clockwise k quarter turns.
    cv::Mat score;
    std::array<cv::Mat, 4> turned;
    cv::resize(target.levels.back().image, turned[0], cv::Size(kThumbnail, kThumbnail), 0, 0, cv::INTER_AREA);
    cv::rotate(turned[0], turned[1], cv::ROTATE_90_CLOCKWISE);
    cv::rotate(turned[0], turned[2], cv::ROTATE_180);
    cv::rotate(turned[0], turned[3], cv::ROTATE_90_COUNTERCLOCKWISE);
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (std::size_t turn = 0; turn < 4; ++turn) {
            const auto& quad = candidates[c];
            cv::Point2f to[4];
            for (std::size_t i = 0; i < 4; ++i) to[i] = quad[(i + turn) % 4];
            // The dilated edge lies about a pixel outside the print; registration refines it.
            const cv::Matx33d h(cv::getPerspectiveTransform(from, to));
            if (!IsPlausibleQuad(ProjectQuad(h, target.outline), frame.size(), kMinArea)) continue;
            cv::matchTemplate(thumbnails[c], turned[turn], score, cv::TM_CCOEFF_NORMED);
            if (score.at<float>(0, 0) < kMinThumbnailMatch) continue;
            // Motion blur and defocus smear a small card's cells: a sharp frame is tried first, then the
            // reference blurred as a moving or unfocused camera would.
            int cells = 0;
            double evidence = 0, blurred = 0;
            for (const double blur : {0.0, 1.5, 3.0}) {
                evidence = TargetEvidence(frame, target, h, cells, blurred = blur);
                if (cells < kMinCells || evidence >= best) break;
            }
            if (cells < kMinCells || evidence < best) continue;
            best = evidence;
            homography = h;
            blurPixels = blurred;
            any = true;
        }
    return any;
}

}  // namespace globe::ar
