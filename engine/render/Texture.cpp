// [SECTION] Texture pixels
// [SECTION] PNG through libpng's simplified interface
// [SECTION] JPEG through libjpeg-turbo
// [SECTION] Sprite
// [SECTION] Resource kinds
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

namespace globe {

namespace {

// Also gives the offset of a row when `h` is a row number: ByteSize(100, 2) is 800. The widening
// comes before the multiplication, so the product is not computed in int.
size_t ByteSize(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

// [SECTION] Texture pixels

Texture::Texture(int w, int h) {
    Reinitialize(w, h);
}

void Texture::Reinitialize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    pixels.assign(ByteSize(width, height), 0);
    ++revision;
}

void Texture::ReleasePixels() {
    // A readable texture keeps its pixels. Otherwise width and height outlive them, so an empty
    // buffer beside a non-zero size is a normal state that the accessors below handle.
    if (readable) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

std::span<std::uint8_t> Texture::MutablePixels() {
    // Writing to a released texture starts again from transparent black.
    if (pixels.empty()) pixels.assign(ByteSize(width, height), 0);
    // Writes through the span cannot be seen here, so the call itself counts as a change, even if
    // the caller writes nothing.
    ++revision;
    return pixels;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {0, 0, 0, 0};
    // Row 0 is the bottom row. In a texture 4 wide, pixel (1, 2) starts at 32 + 4 = byte 36.
    const std::uint8_t* p = &pixels[ByteSize(width, y) + static_cast<size_t>(x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    if (pixels.empty()) pixels.assign(ByteSize(width, height), 0);
    std::uint8_t* p = &pixels[ByteSize(width, y) + static_cast<size_t>(x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++revision;
}

// [SECTION] PNG through libpng's simplified interface

namespace {

bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), magic, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Reading takes two steps: the begin call parses the header, so the size can be checked before
// memory is allocated, and the finish call decodes the pixels.
bool DecodePng(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint8_t>& out,
               std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    if (!WithinPictureLimits(image.width, image.height)) {
        png_image_free(&image);
        error = "picture too large";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    out.resize(ByteSize(w, h));
    // A negative stride stores the file's top row last, giving the bottom-up order of the texture.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), stride, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool PngSize(std::span<const std::uint8_t> bytes, int& w, int& h, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

}  // namespace

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    if (width == 0 || height == 0 || pixels.empty()) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Memory starts with the bottom row; the negative stride makes libpng take the last row in
    // memory as the file's top row.
    const png_int_32 stride = -static_cast<png_int_32>(width * 4);
    png_alloc_size_t size = 0;
    // With a null buffer libpng computes the size needed; the second call writes into a buffer of
    // that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        Log::Warning("PNG encoding failed: {}", image.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
        Log::Warning("PNG encoding failed: {}", image.message);
        return {};
    }
    out.resize(size);
    return out;
}

// [SECTION] JPEG through libjpeg-turbo

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to the
// decoding function. Only C structures live in the frames it jumps over.
struct JpegErrors {
    // Must stay the first member: libjpeg hands the callbacks a pointer to this struct, and they
    // cast it to JpegErrors.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool truncated;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings about stray bytes are common in pictures that decode fine; only a cut-off file matters.
void JpegWarn(j_common_ptr info, int level) {
    // libjpeg reports warnings with level -1 and traces with 0 or more. It carries on after a
    // cut-off file by inserting an end marker, so this flag is the sign that data ran out.
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) e->truncated = true;
}

void JpegErrorsInit(JpegErrors& e) {
    jpeg_std_error(&e.mgr);
    e.mgr.error_exit = JpegFail;
    e.mgr.emit_message = JpegWarn;
    e.truncated = false;
    e.message[0] = 0;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint8_t>& out,
                std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegErrorsInit(errors);
    info.err = &errors.mgr;
    // setjmp returns 0 at first; an error in a libjpeg call below comes back here through JpegFail
    // with 1.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!WithinPictureLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        error = "picture too large";
        return false;
    }
    // Has to come after jpeg_read_header, which sets a default, and before decompression starts.
    // libjpeg-turbo fills the alpha byte with 255, so the picture is opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    out.resize(ByteSize(w, h));
    while (info.output_scanline < info.output_height) {
        // Scanlines arrive top row first and the texture is stored bottom row first: with h = 3,
        // scanline 0 goes to row 2 and scanline 2 to row 0.
        JSAMPROW row = out.data() + ByteSize(w, h - 1 - static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Checked after the finish call, which may still read input and raise the warning. The rows
    // are filled by then, but a partial picture counts as a failure.
    if (errors.truncated) {
        error = "the file ends early";
        return false;
    }
    return true;
}

bool JpegSize(std::span<const std::uint8_t> bytes, int& w, int& h, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegErrorsInit(errors);
    info.err = &errors.mgr;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    w = static_cast<int>(info.image_width);
    h = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncodeJpeg(const std::uint8_t* pixels, int w, int h, int quality, std::vector<std::uint8_t>& out,
                std::string& error) {
    jpeg_compress_struct info;
    JpegErrors errors;
    JpegErrorsInit(errors);
    info.err = &errors.mgr;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        error = errors.message;
        return false;
    }
    jpeg_create_compress(&info);
    // Given a null buffer, libjpeg allocates the output with malloc and grows it as needed; the
    // pointer and size are final once jpeg_finish_compress returns.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space, so it is set before, and they include a quality, so
    // jpeg_set_quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(pixels + ByteSize(w, h - 1 - static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    if (width == 0 || height == 0 || pixels.empty()) return {};
    std::vector<std::uint8_t> out;
    std::string error;
    // A quality of 0 becomes 1 and 150 becomes 100. JPEG has no alpha channel, so transparency is
    // lost.
    if (!EncodeJpeg(pixels.data(), width, height, std::clamp(quality, 1, 100), out, error)) {
        Log::Warning("JPEG encoding failed: {}", error);
        return {};
    }
    return out;
}

namespace {

bool DecodePicture(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint8_t>& out,
                   std::string_view name) {
    std::string error;
    bool ok = false;
    // The leading bytes pick the decoder, not the file name, so a JPEG named .png still decodes.
    if (IsPng(bytes))
        ok = DecodePng(bytes, w, h, out, error);
    else if (IsJpeg(bytes))
        ok = DecodeJpeg(bytes, w, h, out, error);
    else
        error = bytes.empty() ? "no bytes" : "neither PNG nor JPEG";
    if (!ok) Log::Warning("picture {} cannot be decoded: {}", name.empty() ? "(unnamed)" : name, error);
    return ok;
}

// The size a file's header gives, with the same log line as a failed decode when it does not read.
bool PictureSize(std::span<const std::uint8_t> bytes, int& w, int& h, std::string_view name) {
    std::string error;
    bool ok = false;
    if (IsPng(bytes))
        ok = PngSize(bytes, w, h, error);
    else if (IsJpeg(bytes))
        ok = JpegSize(bytes, w, h, error);
    else
        error = bytes.empty() ? "no bytes" : "neither PNG nor JPEG";
    // PngSize and JpegSize do not test the limits, so a picture too large is refused here, before
    // a worker is started for it.
    if (ok && !WithinPictureLimits(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h))) {
        ok = false;
        error = "picture too large";
    }
    if (!ok) Log::Warning("picture {} cannot be decoded: {}", name.empty() ? "(unnamed)" : name, error);
    return ok;
}

}  // namespace

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    int w = 0;
    int h = 0;
    // A separate buffer, so that a failed decode leaves the old size, pixels and revision as they
    // were.
    std::vector<std::uint8_t> decoded;
    if (!DecodePicture(bytes, w, h, decoded, Path())) return false;
    width = w;
    height = h;
    pixels = std::move(decoded);
    ++revision;
    return true;
}

// Reads the size here and decodes on a worker, which posts the result to Settle. False means no
// texture or a refused header, with nothing changed; damage further on in the file shows up later
// as the Failed state.
bool Texture::LoadImageOnWorker(const std::shared_ptr<Texture>& texture, std::vector<std::uint8_t> bytes) {
    int w = 0;
    int h = 0;
    if (!texture || !PictureSize(bytes, w, h, texture->Path())) return false;
    // The size is known from now on, while the pixels stay empty until Settle; the Sprite loader
    // below relies on this.
    texture->width = w;
    texture->height = h;
    texture->pixels.clear();
    texture->pixels.shrink_to_fit();
    ++texture->revision;
    texture->state = ResourceState::Loading;
    const long frame = Time::FrameCount();
    MainThread::BeginWork(frame);
    // The worker touches only its own copies; the texture changes on the main thread.
    MainThread::RunOnWorker([texture, frame, name = texture->Path(), bytes = std::move(bytes)] {
        int dw = 0;
        int dh = 0;
        std::vector<std::uint8_t> decoded;
        const bool ok = DecodePicture(bytes, dw, dh, decoded, name);
        // The captured shared_ptr keeps the texture alive until this runs. mutable allows the
        // decoded bytes to be moved on instead of copied.
        MainThread::Post(frame, [texture, ok, dw, dh, decoded = std::move(decoded)]() mutable {
            texture->Settle(ok, dw, dh, std::move(decoded));
        });
        MainThread::EndWork(frame);
    });
    return true;
}

void Texture::Settle(bool ok, int decodedWidth, int decodedHeight, std::vector<std::uint8_t> decoded) {
    if (ok) {
        width = decodedWidth;
        height = decodedHeight;
        pixels = std::move(decoded);
    } else {
        // Takes back the size announced from the header, so a failed texture reads as 0 × 0.
        width = height = 0;
        pixels.clear();
        Resources::WarnDamaged(Kind, Path());
    }
    ++revision;
    state = ok ? ResourceState::Ready : ResourceState::Failed;
    // The state is set and the list moved out first, so a callback that calls WhenLoaded again
    // runs its function at once or adds to a fresh list, not to the one being walked.
    std::vector<std::function<void()>> waiting = std::move(whenLoaded);
    whenLoaded.clear();
    for (auto& fn : waiting) fn();
}

// The function also runs after a failed load, so it has to check the outcome itself. When nothing
// is loading it runs before this call returns.
void Texture::WhenLoaded(std::function<void()> fn) {
    if (state == ResourceState::Loading)
        whenLoaded.push_back(std::move(fn));
    else
        fn();
}

bool Texture::LoadImage(std::string_view bytes) {
    return LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// [SECTION] Sprite

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    const float x0 = std::clamp(rect.XMin(), 0.0f, w);
    const float y0 = std::clamp(rect.YMin(), 0.0f, h);
    // Using x0 as the lower bound keeps the width from going negative: x from 80 to 60 gives 80 to
    // 80, a width of 0.
    const float x1 = std::clamp(rect.XMax(), x0, w);
    const float y1 = std::clamp(rect.YMax(), y0, h);
    sprite->rect = Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // Has to precede the move below, which empties `texture`.
    sprite->SetPath(texture->Path());
    sprite->texture = std::move(texture);
    return sprite;
}

Rect Sprite::UVRect() const {
    // A failed load leaves a 0 × 0 texture, which would mean dividing by zero. Otherwise pixels
    // become fractions: (50, 25, 100, 50) on 200 × 100 gives (0.25, 0.25, 0.5, 0.5).
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

// [SECTION] Resource kinds

namespace {

std::shared_ptr<Resource> ReadTextureFile(std::vector<std::uint8_t> bytes, const std::filesystem::path&,
                                          std::string_view path) {
    auto texture = std::make_shared<Texture>();
    // Set before loading, because the log lines and the worker take the name from it.
    texture->SetPath(std::string(path));
    if (!Texture::LoadImageOnWorker(texture, std::move(bytes))) return nullptr;
    return texture;
}

}  // namespace

void RegisterPictureKinds() {
    const std::vector<std::string> extensions{".png", ".jpg", ".jpeg"};
    Resources::RegisterKind({Texture::Kind, extensions, ReadTextureFile});
    Resources::RegisterKind(
        {Sprite::Kind, extensions,
         [](std::vector<std::uint8_t>, const std::filesystem::path&, std::string_view path) -> std::shared_ptr<Resource> {
             // The bytes passed in are ignored and the texture is loaded by the same path. Its
             // size is set from the header, so the full rectangle is right even while the pixels
             // are still being decoded.
             auto texture = Resources::Load<Texture>(path);
             if (!texture) return nullptr;
             return Sprite::Create(texture, {0, 0, static_cast<float>(texture->Width()),
                                             static_cast<float>(texture->Height())});
         },
         false});
}

}  // namespace globe
