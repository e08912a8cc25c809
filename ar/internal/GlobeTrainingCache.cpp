/*
 * Stores a trained globe's features in a sealed file and loads them back. The payload is the key,
 * the feature count and the descriptor width, then five floats per feature, then all descriptor
 * rows. Read must take the fields in exactly the order Write appends them.
 */
#include "ar/internal/GlobeTrainingCache.h"

#include "ar/internal/TrainingCache.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace globe::ar::GlobeTrainingCache {
namespace {

constexpr char kMagic[8] = {'G', 'A', 'R', 'G', 'L', 'B', '0', '1'};
constexpr std::uint32_t kWidth = 32;
constexpr std::size_t kFloatsPerFeature = 5;  // globe point x, y, z, map place x, y

using TrainingCache::Append;
using TrainingCache::Take;

}  // namespace

bool Read(const std::string& path, std::uint64_t key, TrainedGlobe& globe) {
    std::string payload;
    if (!TrainingCache::ReadSealed(path, kMagic, payload)) return false;
    std::string_view in(payload);
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0, width = 0;
    // The stored width is compared too, so a file with another descriptor size is a miss.
    if (!Take(in, storedKey) || storedKey != key || !Take(in, count) || !Take(in, width) || width != kWidth)
        return false;
    // Each feature takes 5 * 4 + 32 = 52 bytes, so 100 features need exactly 5200 here. Checking
    // before the vectors are sized keeps a wrong count from driving the allocations or the copy
    // below.
    if (in.size() != static_cast<std::size_t>(count) * (kFloatsPerFeature * sizeof(float) + kWidth))
        return false;
    std::vector<cv::Point3f> points(count);
    std::vector<cv::Point2f> places(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Take(in, points[i].x);
        Take(in, points[i].y);
        Take(in, points[i].z);
        Take(in, places[i].x);
        Take(in, places[i].y);
    }
    cv::Mat descriptors(static_cast<int>(count), static_cast<int>(kWidth), CV_8U);
    if (count > 0) std::memcpy(descriptors.data, in.data(), in.size());
    // The globe is assigned only after every check has passed, so a miss leaves it untouched.
    globe.points = std::move(points);
    globe.places = std::move(places);
    globe.descriptors = descriptors;
    return true;
}

bool Write(const std::string& path, std::uint64_t key, const TrainedGlobe& globe) {
    const std::uint32_t count = static_cast<std::uint32_t>(globe.points.size());
    // The three arrays are parallel; unequal lengths would give a file that Read refuses or
    // misreads.
    if (globe.places.size() != count || globe.descriptors.rows != static_cast<int>(count) ||
        (count > 0 &&
         (globe.descriptors.cols != static_cast<int>(kWidth) || globe.descriptors.type() != CV_8U)))
        return false;
    std::string out;
    Append(out, key);
    Append(out, count);
    Append(out, kWidth);
    for (std::uint32_t i = 0; i < count; ++i) {
        Append(out, globe.points[i].x);
        Append(out, globe.points[i].y);
        Append(out, globe.points[i].z);
        Append(out, globe.places[i].x);
        Append(out, globe.places[i].y);
    }
    // Appended row by row, since a cv::Mat may have padding between its rows.
    for (int r = 0; r < globe.descriptors.rows; ++r)
        out.append(reinterpret_cast<const char*>(globe.descriptors.ptr(r)), kWidth);
    return TrainingCache::WriteSealed(path, kMagic, out);
}

}  // namespace globe::ar::GlobeTrainingCache
