/*
 * Finds a ball of known size in a frame from feature matches and works out its pose. A rough view
 * is sought first, from a sample of the features and then from all of them, and the matches that
 * agree on it go to a perspective solver. The pose is accepted only if size, facing and spread of
 * the inliers fit a real ball. The search reads the shared match list and leaves indices into it,
 * so the list must be filled before each search and keep its order until those indices are used.
 */
#include "ar/internal/SphereDetector.h"

#include "ar/internal/SphereGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace globe::ar {
namespace {

// Upper bound on the trials; the search lowers it as agreement grows.
constexpr int kViewTrials = 1500;

}  // namespace

// RANSAC with a scaled orthographic camera: four matches fix a linear map from globe points to
// pixels, and the largest group of matches that fits one map is left in best. It needs at least
// four matches, since drawing distinct indices would otherwise never end; Detect checks the count
// before each call.
void SphereDetector::KeepOneView(const TrainedGlobe& globe, const std::vector<cv::KeyPoint>& keypoints) {
    const int n = static_cast<int>(matches.size());
    best.clear();
    auto pointOf = [&](int i) {
        const cv::Point3f& p =
            globe.points[static_cast<std::size_t>(matches[static_cast<std::size_t>(i)].train)];
        return cv::Vec3d(p.x, p.y, p.z);
    };
    auto pixelOf = [&](int i) {
        return keypoints[static_cast<std::size_t>(matches[static_cast<std::size_t>(i)].query)].pt;
    };
    int needed = kViewTrials;
    for (int trial = 0; trial < needed; ++trial) {
        int pick[4];
        for (int k = 0; k < 4; ++k) {
            bool fresh = false;
            while (!fresh) {
                // A linear congruential generator, whose lowest bits repeat soonest; the shift
                // drops them before the modulo.
                random = random * 1664525u + 1013904223u;
                pick[k] = static_cast<int>((random >> 8) % static_cast<unsigned>(n));
                fresh = true;
                for (int j = 0; j < k; ++j) fresh = fresh && pick[j] != pick[k];
            }
        }
        cv::Matx44d m;
        cv::Vec4d xs, ys;
        for (int k = 0; k < 4; ++k) {
            const cv::Vec3d g = pointOf(pick[k]);
            const cv::Point2f px = pixelOf(pick[k]);
            m(k, 0) = g[0];
            m(k, 1) = g[1];
            m(k, 2) = g[2];
            m(k, 3) = 1;
            xs[k] = px.x;
            ys[k] = px.y;
        }
        cv::Vec4d u, v;
        // Both systems share the matrix of points: u maps a globe point to pixel x, v to pixel y.
        // Four coplanar points make it singular, and the sample is skipped.
        if (!cv::solve(m, xs, u, cv::DECOMP_LU) || !cv::solve(m, ys, v, cv::DECOMP_LU)) continue;
        const cv::Vec3d a1(u[0], u[1], u[2]), a2(v[0], v[1], v[2]);
        const double n1 = cv::norm(a1), n2 = cv::norm(a2);
        // For a true view the two axes are perpendicular and equally long, their length being the
        // ball's radius in pixels. Up to 35 % difference in length and a cosine of 0.3 are let
        // through; a radius under 10 pixels is not.
        if (n1 < 10 || n2 < 10 || n1 > 1.35 * n2 || n2 > 1.35 * n1 || std::abs(a1.dot(a2)) > 0.3 * n1 * n2)
            continue;
        // The camera's forward axis in globe coordinates; the visible side faces against it.
        cv::Vec3d forward = a1.cross(a2);
        // The length cannot be zero here, as the test above leaves two long axes that are far from
        // parallel.
        forward /= cv::norm(forward);
        bool facing = true;
        for (int k = 0; k < 4 && facing; ++k) facing = pointOf(pick[k]).dot(forward) < 0;
        if (!facing) continue;
        // Loose: the perspective of a near ball bends its view away from a scaled orthographic one.
        const double tolerance = std::max(6.0, 0.2 * 0.5 * (n1 + n2));
        agreeing.clear();
        for (int i = 0; i < n; ++i) {
            const cv::Vec3d g = pointOf(i);
            // Points up to about 6 degrees beyond the rim still count, as the view is only
            // approximate.
            if (g.dot(forward) > 0.1) continue;
            const cv::Point2f px = pixelOf(i);
            const double dx = a1.dot(g) + u[3] - px.x, dy = a2.dot(g) + v[3] - px.y;
            // A ball of 100 pixels radius allows an error of 20 pixels; below a radius of 30 the
            // floor of 6 holds.
            if (dx * dx + dy * dy <= tolerance * tolerance) agreeing.push_back(i);
        }
        if (agreeing.size() > best.size()) {
            best.swap(agreeing);
            // Enough trials that an all-agreeing sample of four was drawn with 99.9 % confidence.
            const double w = static_cast<double>(best.size()) / n;
            const double miss = 1 - w * w * w * w;
            // If half of the matches agree, miss is 1 - 0.0625 = 0.9375 and 108 trials are enough.
            // If all agree, miss is 0 and the loop ends with this trial.
            needed = miss <= 0 ? trial + 1
                               : std::min(kViewTrials,
                                          static_cast<int>(std::ceil(std::log(0.001) / std::log(miss))));
        }
    }
}

// The output is filled step by step, so after a false return it may hold values from the steps
// that passed.
bool SphereDetector::Detect(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors,
                            const TrainedGlobe& globe, const cv::Matx33d& camera, cv::Size frame,
                            SphereDetection& out) {
    // Every third of the frame's features first: a frame without the globe rarely has a handful of them
    // agreeing on a view, and stops here.
    sample.create(0, descriptors.cols, descriptors.type());
    remainder.create(0, descriptors.cols, descriptors.type());
    for (int i = 0; i < descriptors.rows; ++i)
        (i % kEarlyStride == 0 ? sample : remainder).push_back(descriptors.row(i));
    matcher.Match(sample, globe.descriptors, globe.places, matches);
    // Sample row q came from feature q * kEarlyStride; the keypoints are indexed by feature.
    for (DescriptorMatch& m : matches) m.query *= kEarlyStride;
    if (static_cast<int>(matches.size()) < kMinEarlyView) return false;
    KeepOneView(globe, keypoints);
    if (static_cast<int>(best.size()) < kMinEarlyView) return false;
    matcher.Match(remainder, globe.descriptors, globe.places, rest);
    // The remainder lacks the first feature of each group, so its rows map back around the gaps:
    // with a stride of 3, row 5 becomes 5 / 2 * 3 + 5 % 2 + 1 = 8.
    for (DescriptorMatch& m : rest)
        m.query = m.query / (kEarlyStride - 1) * kEarlyStride + m.query % (kEarlyStride - 1) + 1;
    matches.insert(matches.end(), rest.begin(), rest.end());
    out.matches = static_cast<int>(matches.size());
    if (out.matches < kMinInliers) return false;
    KeepOneView(globe, keypoints);
    if (static_cast<int>(best.size()) < kMinInliers) return false;
    // Globe points lie on a ball of radius one; scaling them by the real radius makes the solved
    // translation come out in metres.
    const double r = 0.5 * globe.info.widthMetres;
    object.clear();
    image.clear();
    for (const int i : best) {
        const DescriptorMatch& m = matches[static_cast<std::size_t>(i)];
        const cv::Point3f& p = globe.points[static_cast<std::size_t>(m.train)];
        object.emplace_back(static_cast<float>(p.x * r), static_cast<float>(p.y * r),
                            static_cast<float>(p.z * r));
        image.push_back(keypoints[static_cast<std::size_t>(m.query)].pt);
    }
    cv::Vec3d rvec, tvec;
    inliers.clear();
    if (!cv::solvePnPRansac(object, image, camera, cv::noArray(), rvec, tvec, false, 200, 5.0f, 0.999,
                            inliers, cv::SOLVEPNP_AP3P))
        return false;
    out.inliers = static_cast<int>(inliers.size());
    if (out.inliers < kMinInliers) return false;
    std::vector<cv::Point3f> inlierObject;
    inlierImage.clear();
    // These indices refer to object and image, not to the match list.
    for (int i : inliers) {
        inlierObject.push_back(object[static_cast<std::size_t>(i)]);
        inlierImage.push_back(image[static_cast<std::size_t>(i)]);
    }
    // Refines the RANSAC pose in place, over its inliers alone.
    cv::solvePnPRefineLM(inlierObject, inlierImage, camera, cv::noArray(), rvec, tvec);
    // The camera must be outside the ball, with 5 % to spare, and the ball's centre in front of
    // it.
    if (!std::isfinite(tvec[2]) || cv::norm(tvec) < 1.05 * r || tvec[2] <= 0) return false;
    out.pose = PoseFromVectors(rvec, tvec);

    SphereView view;
    view.camera = camera;
    view.rotation = out.pose.rotation;
    view.centre = out.pose.centre;
    view.radius = r;
    cv::Point2d centre;
    double radius = 0;
    if (!ProjectedDisc(view, centre, radius) || radius < 12 || radius > 4 * (frame.width + frame.height))
        return false;

    // A mirrored or wrong solution puts matched points on the far side of the ball.
    int facingCamera = 0;
    for (const cv::Point3f& p : inlierObject) {
        const cv::Vec3d q = out.pose.rotation * cv::Vec3d(p.x, p.y, p.z) + out.pose.centre;
        const cv::Vec3d normal = out.pose.rotation * cv::Vec3d(p.x, p.y, p.z) / r;
        // Cosine between the outward normal and the direction back to the camera; above 0.1 the
        // surface is seen less than about 84 degrees off its normal.
        if (-normal.dot(q) / cv::norm(q) > 0.1) ++facingCamera;
    }
    // Nine in ten must face the camera: of 20 inliers, at least 18.
    if (facingCamera * 10 < out.inliers * 9) return false;

    // Chance agreements gather on a patch; a real view spreads its inliers over the visible disc.
    cv::convexHull(inlierImage, hull);
    const std::vector<cv::Point2f> outline = Silhouette(view);
    const double visibleArea =
        3.14159265 * radius * radius * std::max(0.05, ShareOfDiscInside(outline, frame));
    // A disc of 100 pixels radius wholly in view covers about 31416 pixels, so the hull needs
    // about 2513. The 0.05 floor keeps the demand above zero when hardly any of the disc is in the
    // frame.
    return cv::contourArea(hull) >= 0.08 * visibleArea;
}

}  // namespace globe::ar
