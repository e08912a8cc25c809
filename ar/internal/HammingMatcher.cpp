#include "ar/internal/HammingMatcher.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace globe::ar {
namespace {

constexpr int kCandidates = 4;

struct Candidates {
    std::array<int, kCandidates> distance;
    std::array<int, kCandidates> index;
};

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define GLOBE_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define GLOBE_POPCOUNT_CLONES
#endif

// The closest few train rows of every query row.
GLOBE_POPCOUNT_CLONES void NearestRows(const std::uint64_t* query, int queryRows, const std::uint64_t* train,
                                       int trainRows, Candidates* out) {
    for (int q = 0; q < queryRows; ++q) {
        const std::uint64_t* a = query + 4 * q;
        const std::uint64_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        Candidates c;
        c.distance.fill(1 << 20);
        c.index.fill(-1);
        for (int t = 0; t < trainRows; ++t) {
            const std::uint64_t* b = train + 4 * t;
            const int d = __builtin_popcountll(a0 ^ b[0]) + __builtin_popcountll(a1 ^ b[1]) +
                          __builtin_popcountll(a2 ^ b[2]) + __builtin_popcountll(a3 ^ b[3]);
            if (d >= c.distance[kCandidates - 1]) continue;
            int k = kCandidates - 1;
            while (k > 0 && c.distance[k - 1] > d) {
                c.distance[k] = c.distance[k - 1];
                c.index[k] = c.index[k - 1];
                --k;
            }
            c.distance[k] = d;
            c.index[k] = t;
        }
        out[q] = c;
    }
}

void CopyRows(const cv::Mat& m, std::vector<std::uint64_t>& out) {
    out.resize(static_cast<std::size_t>(m.rows) * 4);
    for (int r = 0; r < m.rows; ++r) std::memcpy(out.data() + 4 * r, m.ptr(r), 32);
}

}  // namespace

HammingMatcher::HammingMatcher(float ratio_, int maxDistance_, float samePlaceRadius_)
    : ratio(ratio_), maxDistance(maxDistance_), samePlaceRadius(samePlaceRadius_) {}

void HammingMatcher::Match(const cv::Mat& query, const cv::Mat& train, const std::vector<cv::Point2f>& trainPoints,
                           std::vector<DescriptorMatch>& matches) const {
    matches.clear();
    if (query.empty() || train.empty() || query.type() != CV_8U || train.type() != CV_8U || query.cols != 32 ||
        train.cols != 32 || static_cast<int>(trainPoints.size()) != train.rows)
        return;
    thread_local std::vector<std::uint64_t> queryBits, trainBits;
    thread_local std::vector<Candidates> nearest;
    CopyRows(query, queryBits);
    CopyRows(train, trainBits);
    nearest.resize(static_cast<std::size_t>(query.rows));
    NearestRows(queryBits.data(), query.rows, trainBits.data(), train.rows, nearest.data());

    const float radius2 = samePlaceRadius * samePlaceRadius;
    for (int q = 0; q < query.rows; ++q) {
        const Candidates& c = nearest[static_cast<std::size_t>(q)];
        if (c.index[0] < 0 || c.distance[0] > maxDistance) continue;
        const cv::Point2f best = trainPoints[static_cast<std::size_t>(c.index[0])];
        int runnerUp = -1;
        for (int k = 1; k < kCandidates && c.index[k] >= 0; ++k) {
            const cv::Point2f d = trainPoints[static_cast<std::size_t>(c.index[k])] - best;
            if (d.dot(d) > radius2) {
                runnerUp = c.distance[k];
                break;
            }
        }
        // All close candidates sit on the same place: only an unambiguous distance counts then.
        const bool distinct = runnerUp < 0 ? c.distance[0] <= maxDistance * 5 / 8
                                           : static_cast<float>(c.distance[0]) < ratio * static_cast<float>(runnerUp);
        if (distinct) matches.push_back({q, c.index[0], c.distance[0]});
    }
}

}  // namespace globe::ar
