#include "ar/internal/GlobeTrainingCache.h"

#include "ar/internal/TrainingCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace globe::ar::GlobeTrainingCache {
namespace {

constexpr char kMagic[8] = {'G', 'A', 'R', 'G', 'L', 'B', '0', '1'};
constexpr std::uint32_t kWidth = 32;
constexpr std::size_t kFloatsPerFeature = 5;  // globe point x, y, z, map place x, y

template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof(T)) return false;
    std::memcpy(&value, in.data(), sizeof(T));
    in.remove_prefix(sizeof(T));
    return true;
}

}  // namespace

bool Read(const std::string& path, std::uint64_t key, TrainedGlobe& globe) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.size() < sizeof kMagic + 2 * sizeof(std::uint64_t) + 2 * sizeof(std::uint32_t)) return false;
    if (std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return false;
    std::uint64_t storedSum = 0;
    std::memcpy(&storedSum, data.data() + data.size() - sizeof storedSum, sizeof storedSum);
    std::string_view in = std::string_view(data).substr(0, data.size() - sizeof storedSum);
    if (TrainingCache::Hash(in) != storedSum) return false;
    in.remove_prefix(sizeof kMagic);
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0, width = 0;
    if (!Take(in, storedKey) || storedKey != key || !Take(in, count) || !Take(in, width) || width != kWidth)
        return false;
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
    globe.points = std::move(points);
    globe.places = std::move(places);
    globe.descriptors = descriptors;
    return true;
}

bool Write(const std::string& path, std::uint64_t key, const TrainedGlobe& globe) {
    const std::uint32_t count = static_cast<std::uint32_t>(globe.points.size());
    if (globe.places.size() != count || globe.descriptors.rows != static_cast<int>(count) ||
        (count > 0 &&
         (globe.descriptors.cols != static_cast<int>(kWidth) || globe.descriptors.type() != CV_8U)))
        return false;
    std::error_code ec;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::string out(kMagic, sizeof kMagic);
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
    for (int r = 0; r < globe.descriptors.rows; ++r)
        out.append(reinterpret_cast<const char*>(globe.descriptors.ptr(r)), kWidth);
    Append(out, TrainingCache::Hash(out));
    const std::string temporary = path + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace globe::ar::GlobeTrainingCache
