// Whether a target's own picture is seen where a pose puts it: a planet-like picture (a ringed disc on a
// plain dark ground) matches cell by cell when the pose turns about the disc, but its dark ground then
// falls on the lighter table, and the picture's layout tells the turned pose from the true one.
#include "ar/internal/SurfaceCarrier.h"
#include "ar/internal/TargetTrainer.h"
#include "ar/internal/TrainedTarget.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace globe::ar {
namespace {

cv::Mat PlanetPicture() {
    cv::Mat picture(240, 320, CV_8UC1, cv::Scalar(12));
    const cv::Point2f centre(160, 120);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x) {
            const double r = std::hypot(x - centre.x, y - centre.y);
            if (r < 90) picture.at<unsigned char>(y, x) = cv::saturate_cast<unsigned char>(140 + 90 * std::cos(r / 3));
        }
    return picture;
}

// The picture turned by `degrees` about its centre, then put at (160, 120) in the frame.
cv::Matx33d PoseTurned(double degrees) {
    const cv::Matx23d turn = cv::getRotationMatrix2D(cv::Point2f(160, 120), degrees, 1.0);
    const cv::Matx33d about(turn(0, 0), turn(0, 1), turn(0, 2), turn(1, 0), turn(1, 1), turn(1, 2), 0, 0, 1);
    return cv::Matx33d(1, 0, 160, 0, 1, 120, 0, 0, 1) * about;
}

TEST(TargetEvidence, LayoutTellsATurnedPoseOfASymmetricPictureFromTheTrueOne) {
    TrainedTarget target;
    TargetTrainer::BuildLevels(PlanetPicture(), target);
    for (const double blur : {0.0, 2.5}) {
        cv::Mat frame(480, 640, CV_8UC1, cv::Scalar(165));
        cv::warpPerspective(PlanetPicture(), frame, PoseTurned(0), frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        if (blur > 0) cv::GaussianBlur(frame, frame, cv::Size(), blur);
        int cells = 0;
        double layout = 0;
        EXPECT_GT(TargetEvidence(frame, target, PoseTurned(0), cells, blur, &layout), 0.9) << blur;
        EXPECT_GT(layout, 0.95) << blur;
        for (const double degrees : {25.0, 40.0}) {
            const double evidence = TargetEvidence(frame, target, PoseTurned(degrees), cells, blur, &layout);
            EXPECT_GT(evidence, 0.45) << "the rings alone cannot tell the turn: " << blur << " " << degrees;
            EXPECT_LT(layout, 0.9) << blur << " " << degrees;
        }
        // Too little of the picture in the frame to tell: no say.
        TargetEvidence(frame, target, cv::Matx33d(1, 0, 630, 0, 1, 470, 0, 0, 1), cells, blur, &layout);
        EXPECT_EQ(layout, 1.0) << blur;
    }
}

}  // namespace
}  // namespace globe::ar
