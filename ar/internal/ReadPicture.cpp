/*
 * Loads pictures in two stages: the size is first read straight from the header bytes, and OpenCV
 * decodes the pixels only if that size is within the limits. Reading from a file just collects its
 * bytes and passes them on to the same path. Each failure ends in an empty matrix.
 */
#include "ar/internal/ReadPicture.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace globe::ar {
namespace {

// Most significant byte first, as PNG and JPEG store numbers: 0x01 0x02 gives 258. The caller must
// have checked that the bytes exist. Without the unsigned cast, bytes from 0x80 up would
// sign-extend over the higher bits.
std::uint32_t Big(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::int32_t Little32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// The size a picture's header claims, for the kinds the tracker reads (PNG, JPEG, BMP, PNM); false for
// any other kind or a header cut short. OpenCV's own check lets a gigapixel through.
bool ClaimedSize(const std::string& b, long long& width, long long& height) {
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        width = Big(b, 16, 4);
        height = Big(b, 20, 4);
        return true;
    }
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        width = Little32(b, 18);
        height = Little32(b, 22);
        // BMP marks rows stored top to bottom with a negative height. The value is already a long
        // long, so negating even the lowest 32-bit number cannot overflow.
        if (height < 0) height = -height;
        return true;
    }
    if (b.size() >= 3 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6') {
        long long values[2] = {-1, -1};
        size_t at = 2;
        for (long long& v : values) {
            // Whitespace and # comments may precede either number; a comment ends at its newline,
            // which the next round skips as whitespace.
            while (at < b.size() && (std::isspace(static_cast<unsigned char>(b[at])) || b[at] == '#')) {
                if (b[at] == '#')
                    while (at < b.size() && b[at] != '\n') ++at;
                else
                    ++at;
            }
            if (at >= b.size() || !std::isdigit(static_cast<unsigned char>(b[at]))) return false;
            v = 0;
            // Stopping at 2^40 keeps a long run of digits from overflowing; such a value then
            // fails the side limit in DecodePicture.
            while (at < b.size() && std::isdigit(static_cast<unsigned char>(b[at])) && v < (1LL << 40))
                v = v * 10 + (b[at++] - '0');
        }
        width = values[0];
        height = values[1];
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        // The first start-of-frame segment holds the size.
        size_t at = 2;
        // Nine bytes reach through the width: marker 2, length 2, precision 1, height 2, width 2.
        while (at + 9 <= b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These three codes lie within the range but do not start a frame.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                height = Big(b, at + 5, 2);
                width = Big(b, at + 7, 2);
                return true;
            }
            // These markers stand alone, with no length field to skip by.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                at += 2;
                continue;
            }
            // The length counts its own two bytes but not the marker: from 2, a length of 16 leads
            // to 20.
            at += 2 + Big(b, at + 2, 2);
        }
        return false;
    }
    return false;
}

}  // namespace

cv::Mat ReadPicture(const std::string& file, int flags) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePicture(bytes, flags);
}

cv::Mat DecodePicture(const std::string& bytes, int flags) {
    long long width = 0, height = 0;
    if (!ClaimedSize(bytes, width, height) || width <= 0 || height <= 0 || width > 65535 || height > 65535 ||
        width * height > kMaxPicturePixels)
        return {};
    try {
        // The matrix only wraps the bytes without copying them, and its constructor takes a
        // non-const pointer, hence the cast; decoding just reads them.
        return cv::imdecode(cv::Mat(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char*>(bytes.data())), flags);
    } catch (const cv::Exception&) {
        return {};
    }
}

}  // namespace globe::ar
