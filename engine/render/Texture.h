#pragma once
// Pictures in memory and the sprites cut from them.
//
// A Texture is a width × height grid of RGBA8 pixels, rows from the bottom up (pixel (0, 0) is the
// bottom-left corner, as in screen and UI coordinates). A resource of kind "Texture", read from ".png",
// ".jpg" or ".jpeg" files. A Sprite is a rectangle of a texture, in pixels from its bottom-left corner,
// with a pivot in 0..1 of that rectangle; a resource of kind "Sprite" read from the same files, covering
// the whole picture with its pivot in the centre.
//
// A texture of the resource cache knows its size from the file's header as it loads and decodes its
// pixels on a worker: it is Loading (transparent black, drawn as nothing) until the hand-over of a later
// frame (the next one in tests), then Ready; or Failed, as an empty 0 x 0 texture (a plain colour where
// it is drawn), when the rest of the file does not decode. A file whose header does not read is no
// resource at all. Its sprite follows the texture's state.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/scene/Resources.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace globe {

// Limits on every decoded picture (PNG, JPEG, each GIF with all its frames): a side of at most
// kMaxPictureSide pixels and at most kMaxPicturePixels pixels in all (256 MB as RGBA). A small file can
// claim a huge picture; the largest the pack holds is a few million pixels.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::size_t kMaxPicturePixels = std::size_t{1} << 26;

constexpr bool WithinPictureLimits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

class Texture : public Resource {
public:
    static constexpr const char* Kind = "Texture";

    // An empty 0 × 0 texture.
    Texture() = default;
    // Transparent black; negative sizes are taken as 0.
    Texture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    // width × height × 4 bytes, R G B A, bottom row first.
    std::span<const std::uint8_t> Pixels() const { return pixels; }
    std::span<std::uint8_t> MutablePixels();
    // Counts changes of size or content, so a renderer knows when to upload again.
    unsigned Revision() const { return revision; }

    // A texture that is not readable gives its pixels up once a renderer has them (a panorama's 32 MiB
    // need not stay in memory beside the GPU's copy); it then reads as transparent black. Readable by
    // default; a texture never drawn keeps its pixels.
    void SetReadable(bool keep) { readable = keep; }
    bool IsReadable() const { return readable; }
    // Called by the renderer after uploading a texture that is not readable.
    void ReleasePixels();

    // Outside the texture: transparent black, and setting does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Resizes to transparent black (negative sizes are taken as 0).
    void Reinitialize(int newWidth, int newHeight);

    // Decodes a PNG or JPEG file (recognised by its content) into this texture, replacing its size and
    // pixels. False, with one log line, for anything else, a damaged or truncated file, or a picture of
    // more than 16384 pixels a side; the texture is then left as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadImage(std::string_view bytes);

    ResourceState State() const override { return state; }
    // Decodes a PNG or JPEG file on a worker; the texture takes the picture's size from the file's header
    // at once and is Loading until the main thread takes the pixels in a later frame. False, with the
    // texture left as it was, when the header does not read (logged) or the picture is too large.
    static bool LoadImageOnWorker(const std::shared_ptr<Texture>& texture, std::vector<std::uint8_t> bytes);
    // Runs `fn` on the main thread once the texture is no longer Loading: at once when it is not.
    void WhenLoaded(std::function<void()> fn);

    // The texture as a PNG file (lossless, with alpha). Empty for a 0 × 0 texture.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // The texture as a baseline JPEG file without alpha; `quality` is clamped to 1..100. Empty for a
    // 0 × 0 texture.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

private:
    void Settle(bool ok, int decodedWidth, int decodedHeight, std::vector<std::uint8_t> decoded);
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    unsigned revision = 0;
    bool readable = true;
    ResourceState state = ResourceState::Ready;
    std::vector<std::function<void()>> whenLoaded;
};

class Sprite : public Resource {
public:
    static constexpr const char* Kind = "Sprite";

    // Null for a null texture. The rect is clipped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const Rect& GetRect() const { return rect; }
    const Vector2& Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The rect in texture coordinates 0..1.
    Rect UVRect() const;
    // Its texture's.
    ResourceState State() const override { return texture ? texture->State() : ResourceState::Ready; }

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

// Registers the "Texture" and "Sprite" resource kinds (".png", ".jpg", ".jpeg"). A sprite shares the
// texture of the same path.
void RegisterPictureKinds();

}  // namespace globe
