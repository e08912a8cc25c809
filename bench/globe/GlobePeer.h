#pragma once
// The peer: a per-frame globe finder as a textbook would write it. ORB features of the equirectangular
// picture, each lifted onto the ball by its latitude and longitude; ORB of every frame; brute-force Hamming
// k-NN with a 0.75 ratio test; solvePnPRansac with its defaults; at least ten inliers count as found.
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <vector>

class GlobePeer {
public:
    GlobePeer(const cv::Mat& pictureGray, double radiusMetres);
    // True when the globe is reported; the pose (globe frame to camera) is then set.
    bool Process(const cv::Mat& frameGray, const cv::Matx33d& camera, cv::Matx33d& rotation,
                 cv::Vec3d& centre);

private:
    cv::Ptr<cv::ORB> pictureOrb, frameOrb;
    cv::BFMatcher matcher{cv::NORM_HAMMING};
    std::vector<cv::Point3f> points;
    cv::Mat descriptors;
};
