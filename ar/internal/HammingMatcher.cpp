/*
 * Matches binary descriptors by brute force. Match copies both sets into 64-bit words, has one of
 * two kernels find the four closest train rows for each query row, and then applies the distance
 * limit and the ratio test. Both kernels fill the same Candidates through Offer, so the choice of
 * kernel does not change the matches.
 */
#include "ar/internal/HammingMatcher.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define GLOBE_HAVE_AVX512_POPCOUNT 1
#endif

namespace globe::ar {
namespace {

// More than two are kept because the closest rows may all show the same place, and the ratio test
// needs one from elsewhere.
constexpr int kCandidates = 4;

// Sorted by ascending distance; an index of -1 marks an unfilled slot, and those come last.
struct Candidates {
    std::array<int, kCandidates> distance;
    std::array<int, kCandidates> index;
};

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
// GCC builds the function once per listed target and picks the version for the processor at run
// time.
#define GLOBE_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define GLOBE_POPCOUNT_CLONES
#endif

// Keeps `d` among the closest few when it beats the last of them; ties keep the earlier row first.
inline void Offer(Candidates& c, int d, int t) {
    // An insertion step: offering 20 to 10, 20, 30, 40 shifts 30 along, drops 40 and gives 10, 20,
    // 20, 30, with the new 20 after the old one.
    if (d >= c.distance[kCandidates - 1]) return;
    int k = kCandidates - 1;
    while (k > 0 && c.distance[k - 1] > d) {
        c.distance[k] = c.distance[k - 1];
        c.index[k] = c.index[k - 1];
        --k;
    }
    c.distance[k] = d;
    c.index[k] = t;
}

// The closest few train rows of every query row.
GLOBE_POPCOUNT_CLONES void NearestRows(const std::uint64_t* query, int queryRows, const std::uint64_t* train,
                                       int trainRows, Candidates* out) {
    for (int q = 0; q < queryRows; ++q) {
        const std::uint64_t* a = query + 4 * q;
        const std::uint64_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        Candidates c;
        // Larger than 256, the greatest distance between two 256-bit rows, so real rows displace
        // these fillers.
        c.distance.fill(1 << 20);
        c.index.fill(-1);
        for (int t = 0; t < trainRows; ++t) {
            const std::uint64_t* b = train + 4 * t;
            const int d = __builtin_popcountll(a0 ^ b[0]) + __builtin_popcountll(a1 ^ b[1]) +
                          __builtin_popcountll(a2 ^ b[2]) + __builtin_popcountll(a3 ^ b[3]);
            Offer(c, d, t);
        }
        out[q] = c;
    }
}

#ifdef GLOBE_HAVE_AVX512_POPCOUNT
// Train rows in blocks of eight, word by word (word w of rows 0..7 side by side), so that one vector
// register holds one word of eight rows and eight distances come out of four vector popcounts.
void TransposeRows(const cv::Mat& m, std::vector<std::uint64_t>& out) {
    // Rounded up to whole blocks, with the unused lanes left zero. Word 2 of row 10 lands at 1 *
    // 32 + 2 * 8 + 2 = 50.
    const int blocks = (m.rows + 7) / 8;
    out.assign(static_cast<std::size_t>(blocks) * 32, 0);
    for (int r = 0; r < m.rows; ++r) {
        std::uint64_t words[4];
        std::memcpy(words, m.ptr(r), 32);
        for (int w = 0; w < 4; ++w) out[static_cast<std::size_t>((r / 8) * 32 + w * 8 + r % 8)] = words[w];
    }
}

bool HaveVectorPopcount() {
    static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    return have;
}

// The same result as NearestRows, eight train rows at a time; only rows closer than the current last
// candidate leave the vector registers.
__attribute__((target("avx512f,avx512vpopcntdq"))) void NearestRowsVector(const std::uint64_t* query, int queryRows,
                                                                          const std::uint64_t* blocks, int trainRows,
                                                                          Candidates* out) {
    const int blockCount = (trainRows + 7) / 8;
    // One bit for each real row in the last block: 13 rows leave 5, giving binary 11111. Without
    // it the zero padding would be offered as train rows that do not exist.
    const __mmask8 lastValid = static_cast<__mmask8>(trainRows % 8 == 0 ? 0xff : (1u << (trainRows % 8)) - 1);
    alignas(64) std::uint64_t distances[8];
    for (int q = 0; q < queryRows; ++q) {
        const std::uint64_t* a = query + 4 * q;
        const __m512i a0 = _mm512_set1_epi64(static_cast<long long>(a[0]));
        const __m512i a1 = _mm512_set1_epi64(static_cast<long long>(a[1]));
        const __m512i a2 = _mm512_set1_epi64(static_cast<long long>(a[2]));
        const __m512i a3 = _mm512_set1_epi64(static_cast<long long>(a[3]));
        Candidates c;
        c.distance.fill(1 << 20);
        c.index.fill(-1);
        __m512i worst = _mm512_set1_epi64(c.distance[kCandidates - 1]);
        for (int b = 0; b < blockCount; ++b) {
            const std::uint64_t* w = blocks + 32 * b;
            const __m512i d = _mm512_add_epi64(
                _mm512_add_epi64(_mm512_popcnt_epi64(_mm512_xor_si512(a0, _mm512_loadu_si512(w))),
                                 _mm512_popcnt_epi64(_mm512_xor_si512(a1, _mm512_loadu_si512(w + 8)))),
                _mm512_add_epi64(_mm512_popcnt_epi64(_mm512_xor_si512(a2, _mm512_loadu_si512(w + 16))),
                                 _mm512_popcnt_epi64(_mm512_xor_si512(a3, _mm512_loadu_si512(w + 24)))));
            // Strictly less, like the test in Offer, so a tie with the last candidate is rejected
            // in both kernels.
            unsigned closer = _mm512_cmplt_epu64_mask(d, worst);
            if (b == blockCount - 1) closer &= lastValid;
            if (closer == 0) continue;
            // The aligned store requires the 64-byte alignment of `distances`.
            _mm512_store_si512(distances, d);
            // Takes the lowest set bit first, so rows are offered in ascending order and ties
            // resolve as in the plain loop. `worst` is not refreshed within a block, but Offer
            // tests each row again.
            for (; closer != 0; closer &= closer - 1) {
                const int r = __builtin_ctz(closer);
                Offer(c, static_cast<int>(distances[r]), 8 * b + r);
            }
            worst = _mm512_set1_epi64(c.distance[kCandidates - 1]);
        }
        out[q] = c;
    }
}
#endif

// Copying row by row packs the words tightly even when the matrix has gaps between rows, as the
// kernels step four words per row.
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
    // Kept between calls to save allocations, and separate per thread so that concurrent calls do
    // not share them.
    thread_local std::vector<std::uint64_t> queryBits, trainBits;
    thread_local std::vector<Candidates> nearest;
    CopyRows(query, queryBits);
    nearest.resize(static_cast<std::size_t>(query.rows));
#ifdef GLOBE_HAVE_AVX512_POPCOUNT
    if (HaveVectorPopcount()) {
        TransposeRows(train, trainBits);
        NearestRowsVector(queryBits.data(), query.rows, trainBits.data(), train.rows, nearest.data());
    } else
#endif
    {
        CopyRows(train, trainBits);
        NearestRows(queryBits.data(), query.rows, trainBits.data(), train.rows, nearest.data());
    }

    const float radius2 = samePlaceRadius * samePlaceRadius;
    for (int q = 0; q < query.rows; ++q) {
        const Candidates& c = nearest[static_cast<std::size_t>(q)];
        if (c.index[0] < 0 || c.distance[0] > maxDistance) continue;
        const cv::Point2f best = trainPoints[static_cast<std::size_t>(c.index[0])];
        // Stays -1 when no candidate lies outside the radius. The best distance must then be
        // within five eighths of the limit, 50 for the default 80. Otherwise the ratio decides: at
        // 0.8 a runner-up of 50 accepts 39 and rejects 41.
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
