/*
 * Stores a target's trained features in a file and reads them back only if they are intact and
 * belong to the same key. A sealed file is an eight-byte magic, the payload, and a hash of both;
 * Read and Write put the key, the feature count, the descriptor width, the points and the
 * descriptors into that payload. The two must keep the same field order, and a change of layout
 * needs a new magic.
 */
#include "ar/internal/TrainingCache.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace globe::ar {
namespace {

constexpr char kMagic[8] = {'G', 'A', 'R', 'T', 'R', 'N', '0', '1'};

}  // namespace

namespace TrainingCache {

// FNV-1a: the xor comes before the multiplication, which wraps at 64 bits. Passing one result as
// the next seed hashes several pieces as if they were joined.
std::uint64_t Hash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string FilePath(const std::string& folder, const std::string& targetName, std::uint64_t key) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    std::string safe;
    // Different names can become the same text, as "a b" and "a_b" do, so the key must tell them
    // apart. The cast matters because isalnum is undefined for negative char values.
    for (char c : targetName) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return (std::filesystem::path(folder) / (safe + "-" + hex + ".train")).string();
}

bool ReadSealed(const std::string& path, const char (&magic)[8], std::string& payload) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::uint64_t storedSum = 0;
    // The size test must come first: with fewer than 16 bytes the subtraction below could wrap
    // around.
    if (data.size() < sizeof magic + sizeof storedSum || std::memcmp(data.data(), magic, sizeof magic) != 0)
        return false;
    std::memcpy(&storedSum, data.data() + data.size() - sizeof storedSum, sizeof storedSum);
    const std::string_view sealed = std::string_view(data).substr(0, data.size() - sizeof storedSum);
    if (Hash(sealed) != storedSum) return false;
    payload.assign(sealed.substr(sizeof magic));
    return true;
}

bool WriteSealed(const std::string& path, const char (&magic)[8], std::string_view payload) {
    std::error_code ec;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::string out(magic, sizeof magic);
    out.append(payload);
    Append(out, Hash(out));
    // The data goes to a neighbouring file that is renamed once its stream is closed, so an
    // interrupted write does not leave a partial file under the final name.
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

bool Read(const std::string& path, std::uint64_t key, TrainedTarget& target) {
    std::string payload;
    if (!ReadSealed(path, kMagic, payload)) return false;
    std::string_view in(payload);
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0, width = 0;
    if (!Take(in, storedKey) || storedKey != key || !Take(in, count) || !Take(in, width) || width != 32) return false;
    // Each feature takes 40 bytes, so a count of 3 must leave exactly 120. This bounds the
    // allocations and the copy below, which fills the matrix with what remains after the points.
    if (in.size() != static_cast<std::size_t>(count) * (2 * sizeof(float) + width)) return false;
    std::vector<cv::Point2f> points(count);
    for (auto& p : points) {
        Take(in, p.x);
        Take(in, p.y);
    }
    cv::Mat descriptors(static_cast<int>(count), static_cast<int>(width), CV_8U);
    if (count > 0) std::memcpy(descriptors.data, in.data(), in.size());
    // The target is changed only from here on, so every failed read leaves it as it was.
    target.points = std::move(points);
    target.descriptors = descriptors;
    return true;
}

bool Write(const std::string& path, std::uint64_t key, const TrainedTarget& target) {
    const std::uint32_t count = static_cast<std::uint32_t>(target.points.size());
    const std::uint32_t width = static_cast<std::uint32_t>(target.descriptors.cols);
    // A target without features is accepted although its empty matrix has no columns; the width is
    // then still written as 32, as Read demands.
    if (target.descriptors.rows != static_cast<int>(count) || (count > 0 && width != 32)) return false;
    std::string out;
    Append(out, key);
    Append(out, count);
    Append(out, std::uint32_t{32});
    for (const auto& p : target.points) {
        Append(out, p.x);
        Append(out, p.y);
    }
    // Copied row by row because a matrix may have gaps between its rows.
    for (int r = 0; r < target.descriptors.rows; ++r)
        out.append(reinterpret_cast<const char*>(target.descriptors.ptr(r)), 32);
    return WriteSealed(path, kMagic, out);
}

}  // namespace TrainingCache
}  // namespace globe::ar
