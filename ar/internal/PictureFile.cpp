/*
 * Turns PNG or JPEG bytes into a matrix of one grey channel or three in BGR order. The leading
 * bytes choose the decoder, so a file's extension plays no part. Both decoders read the header
 * first and check its dimensions before they allocate pixels. Every failure, from an unopened file
 * to a broken stream, ends in an empty matrix with no reason given.
 */
#include "ar/internal/PictureFile.h"

#include <opencv2/imgproc.hpp>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <jpeglib.h>
#include <jerror.h>

namespace globe::ar {
namespace {

// Far beyond any camera frame or target picture; guards the allocation against a forged header.
constexpr unsigned kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 64ull * 1024 * 1024;

// The side limits are tested before the product, which therefore stays small. 16384 x 4096 is
// exactly 64 * 1024 * 1024 pixels and passes; 16384 x 4097 does not.
bool TooLarge(unsigned long long width, unsigned long long height) {
    return width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), magic, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

cv::Mat DecodePng(std::span<const std::uint8_t> bytes, bool gray) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    if (TooLarge(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    // Grey is made from colour with the same weights as a colour camera frame's grey, not libpng's own.
    const bool fileIsGray = (image.format & PNG_FORMAT_FLAG_COLOR) == 0;
    // One channel is asked for only when both the caller and the file are grey; a grey file wanted
    // in colour is expanded to BGR.
    image.format = gray && fileIsGray ? PNG_FORMAT_GRAY : PNG_FORMAT_BGR;
    // With no background passed, libpng blends transparent pixels onto what the buffer already
    // holds, so the zero fill makes them black.
    cv::Mat out(static_cast<int>(image.height), static_cast<int>(image.width), gray && fileIsGray ? CV_8UC1 : CV_8UC3,
                cv::Scalar::all(0));
    if (!png_image_finish_read(&image, nullptr, out.data, static_cast<png_int_32>(out.step), nullptr)) {
        png_image_free(&image);
        return {};
    }
    if (gray && !fileIsGray) cv::cvtColor(out, out, cv::COLOR_BGR2GRAY);
    return out;
}

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to the
// decoding function. Only C structures live in the frames it jumps over.
struct JpegErrors {
    // Must stay the first member: the handlers cast libjpeg's pointer to it back to JpegErrors.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool truncated;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// When the data runs out, libjpeg only warns and fills in the rest, so the flag records it; other
// messages are dropped.
void JpegWarn(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

// On false, `out` may hold a partly decoded picture, which the caller must discard.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, bool gray, cv::Mat& out) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegWarn;
    errors.truncated = false;
    info.err = &errors.mgr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (TooLarge(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, which resets it to a default, and before decompression starts,
    // which fixes the output format.
    info.out_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    out.create(static_cast<int>(info.output_height), static_cast<int>(info.output_width), gray ? CV_8UC1 : CV_8UC3);
    // jpeg_read_scanlines advances output_scanline itself.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.ptr(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !errors.truncated;
}

}  // namespace

cv::Mat DecodePicture(std::span<const std::uint8_t> bytes, bool gray) {
    if (IsPng(bytes)) return DecodePng(bytes, gray);
    if (!IsJpeg(bytes)) return {};
    cv::Mat out;
    if (!DecodeJpegInto(bytes, gray, out)) return {};
    return out;
}

// An empty file matches neither signature and so gives an empty matrix.
cv::Mat ReadPicture(const std::string& path, bool gray) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodePicture(bytes, gray);
}

}  // namespace globe::ar
