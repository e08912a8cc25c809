#include "ar/internal/HammingMatcher.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <numeric>

using namespace globe::ar;

namespace {

int Distance(const cv::Mat& a, int i, const cv::Mat& b, int j) { return static_cast<int>(cv::norm(a.row(i), b.row(j), cv::NORM_HAMMING)); }

// The matcher's rule written out plainly: the nearest train row, and the nearest of the next three that
// lies at another place as the runner-up.
std::vector<DescriptorMatch> Expected(const cv::Mat& query, const cv::Mat& train, const std::vector<cv::Point2f>& points,
                                      float ratio, int maxDistance, float radius) {
    std::vector<DescriptorMatch> out;
    for (int q = 0; q < query.rows; ++q) {
        std::vector<int> order(static_cast<std::size_t>(train.rows));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return Distance(query, q, train, a) < Distance(query, q, train, b); });
        const int best = order[0], d0 = Distance(query, q, train, best);
        if (d0 > maxDistance) continue;
        int runnerUp = -1;
        for (std::size_t k = 1; k < std::min<std::size_t>(4, order.size()); ++k) {
            const cv::Point2f d = points[static_cast<std::size_t>(order[k])] - points[static_cast<std::size_t>(best)];
            if (d.dot(d) > radius * radius) {
                runnerUp = Distance(query, q, train, order[k]);
                break;
            }
        }
        const bool distinct = runnerUp < 0 ? d0 <= maxDistance * 5 / 8 : static_cast<float>(d0) < ratio * static_cast<float>(runnerUp);
        if (distinct) out.push_back({q, best, d0});
    }
    return out;
}

// Random train rows, each query a noisy copy of one of them, some of them repeated at the same place (as
// training views repeat a place) with a few bits changed.
void Fixture(int trainRows, cv::RNG& rng, cv::Mat& query, cv::Mat& train, std::vector<cv::Point2f>& points) {
    train.create(trainRows, 32, CV_8U);
    rng.fill(train, cv::RNG::UNIFORM, 0, 256);
    points.clear();
    for (int r = 0; r < trainRows; ++r) {
        points.emplace_back(static_cast<float>(rng.uniform(0, 200)), static_cast<float>(rng.uniform(0, 200)));
        if (r > 0 && rng.uniform(0, 3) == 0) {
            train.row(r - 1).copyTo(train.row(r));
            train.at<unsigned char>(r, rng.uniform(0, 32)) ^= static_cast<unsigned char>(1 << rng.uniform(0, 8));
            points.back() = points[static_cast<std::size_t>(r - 1)] + cv::Point2f(1, 1);
        }
    }
    query.create(40, 32, CV_8U);
    for (int q = 0; q < query.rows; ++q) {
        train.row(rng.uniform(0, trainRows)).copyTo(query.row(q));
        for (int flips = rng.uniform(0, 40); flips > 0; --flips)
            query.at<unsigned char>(q, rng.uniform(0, 32)) ^= static_cast<unsigned char>(1 << rng.uniform(0, 8));
    }
}

}  // namespace

// Every train-row count around the vector path's blocks of eight, so rows in a last partial block are
// neither missed nor invented.
TEST(HammingMatcher, MatchesThePlainNearestNeighbourRule) {
    cv::RNG rng(12);
    const HammingMatcher matcher(0.8f, 80, 6.0f);
    for (int rows : {1, 2, 7, 8, 9, 15, 16, 17, 63, 100, 801}) {
        cv::Mat query, train;
        std::vector<cv::Point2f> points;
        Fixture(rows, rng, query, train, points);
        std::vector<DescriptorMatch> got;
        matcher.Match(query, train, points, got);
        const std::vector<DescriptorMatch> want = Expected(query, train, points, 0.8f, 80, 6.0f);
        ASSERT_EQ(got.size(), want.size()) << rows << " train rows";
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].query, want[i].query) << rows;
            EXPECT_EQ(got[i].train, want[i].train) << rows;
            EXPECT_EQ(got[i].distance, want[i].distance) << rows;
        }
        EXPECT_GT(got.size(), 0u) << rows;
    }
}

TEST(HammingMatcher, WrongShapesGiveNoMatches) {
    const HammingMatcher matcher;
    cv::Mat query(3, 32, CV_8U, cv::Scalar(1)), train(3, 32, CV_8U, cv::Scalar(1)), narrow(3, 16, CV_8U, cv::Scalar(1));
    std::vector<cv::Point2f> points(3);
    std::vector<DescriptorMatch> got;
    matcher.Match(query, narrow, points, got);
    EXPECT_TRUE(got.empty());
    points.pop_back();
    matcher.Match(query, train, points, got);
    EXPECT_TRUE(got.empty());
}
