/*
 * Checks how pictures get into and out of a Texture, with stb as the second opinion. Most tests
 * turn a small known picture into PNG or JPEG bytes with Encoded(), load them, and compare pixels
 * with FilePixel() through Near(), which allows for JPEG's losses. Files count rows from the top
 * and textures from the bottom, so comparisons between the two flip y. Further helpers rewrite the
 * size in a file's header, to show that oversized pictures are refused. The last tests load
 * pictures through the resource cache, where the pixels arrive only after a frame has been
 * stepped.
 */
#include "tests/support/TestApp.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

// An independent encoder and decoder, so the engine's picture code is checked against files it did not
// write and its output against a reader it does not use.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>

namespace globe::test {
namespace {

// A 4 × 2 picture in file order (top row first): red, green, blue, white over black, grey, yellow, clear.
const std::vector<std::uint8_t> kPicture = {
    255, 0, 0, 255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 255, 255,  //
    0,   0, 0, 255, 128, 128, 128, 255, 255, 255, 0,   255, 0,   0,   0,   0,    //
};

// Returns the bytes of a PNG or JPEG file made by stb from RGBA pixels given top row first. With
// comp 3 the alpha is dropped, so the clear last pixel of kPicture comes back as opaque black.
std::string Encoded(const std::vector<std::uint8_t>& rgba, int w, int h, int comp, bool jpeg) {
    // Keep the first `comp` channels of each pixel (comp 1 is a grey picture of the red channel).
    std::vector<std::uint8_t> pixels;
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (int c = 0; c < comp; ++c) pixels.push_back(rgba[i + static_cast<size_t>(c)]);
    std::string out;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the string
    // through the context argument. It appends because stb may deliver the file in several pieces.
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // JPEG is written at quality 100 to keep its losses small. PNG needs the length of a row in
    // bytes instead, such as 4 * 4 = 16 for the small picture in RGBA.
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, w, h, comp, pixels.data(), 100);
    else
        stbi_write_png_to_func(sink, &out, w, h, comp, pixels.data(), w * comp);
    return out;
}

// The pixel at (x, y) counted from the top-left, as a file has it.
Color32 FilePixel(int x, int y, int w, int comp) {
    // Four bytes per pixel: (1, 1) in a picture 4 wide starts at (1 * 4 + 1) * 4 = 20, the grey
    // pixel.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    // Mirrors what Encoded() keeps: a grey file holds the red channel, so yellow is expected as
    // white, and files without alpha read as opaque.
    if (comp == 1) return {kPicture[i], kPicture[i], kPicture[i], 255};
    return {kPicture[i], kPicture[i + 1], kPicture[i + 2], comp == 4 ? kPicture[i + 3] : std::uint8_t{255}};
}

// The tolerance holds for each channel by itself and is inclusive. The bytes are promoted to int
// before subtracting, so a difference may be negative without wrapping.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(TextureTest, DecodesPngAndJpegIntoBottomUpRgba) {
    struct Case {
        const char* name;
        int comp;
        bool jpeg;
        int tolerance;
    } cases[] = {
        {"PNG RGBA", 4, false, 0},
        {"PNG RGB", 3, false, 0},
        {"PNG grey", 1, false, 0},
        {"JPEG grey", 1, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture t;
        ASSERT_TRUE(t.LoadImage(Encoded(kPicture, 4, 2, c.comp, c.jpeg)));
        ASSERT_EQ(t.Width(), 4);
        ASSERT_EQ(t.Height(), 2);
        ASSERT_EQ(t.Pixels().size(), 4u * 2 * 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                Color32 want = FilePixel(x, y, 4, c.comp);
                // The file's top row, y = 0, is the texture's row 1.
                Color32 got = t.GetPixel(x, 1 - y);
                EXPECT_TRUE(Near(got, want, c.tolerance))
                    << x << "," << y << " got " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " "
                    << int(got.a);
            }
    }
}

TEST(TextureTest, DecodesColourJpegBlocks) {
    // Colour JPEG subsamples chroma, so check the middle of flat 16 × 16 blocks of each colour.
    const Color32 colours[] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {240, 240, 240}};
    std::vector<std::uint8_t> rgba;
    // Each of the 16 rows holds a run of 16 pixels per colour, which makes a picture of 64 × 16.
    // All rows are alike, so the flip of y does not matter here.
    for (int y = 0; y < 16; ++y)
        for (const Color32& c : colours)
            for (int x = 0; x < 16; ++x) rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
    Texture t;
    ASSERT_TRUE(t.LoadImage(Encoded(rgba, 64, 16, 3, true)));
    ASSERT_EQ(t.Width(), 64);
    ASSERT_EQ(t.Height(), 16);
    // Samples x = 8, 24, 40 and 56, away from the borders where neighbouring colours bleed into
    // each other.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(t.GetPixel(i * 16 + 8, 8), colours[i], 8)) << i;
}

// The CRC-32 that PNG stores after each chunk, worked out bit by bit over count bytes starting at
// from. The range must lie within the string.
std::uint32_t Crc32(const std::string& bytes, size_t from, size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites size bytes with the value, highest byte first, as both PNG and JPEG store numbers:
// 16385 in two bytes becomes 0x40, 0x01. The string is not grown, so the bytes must exist already.
void Put(std::string& bytes, size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

// The small picture's file, claiming another size in its header (and a right checksum for it).
std::string ClaimingSize(bool jpeg, std::uint32_t w, std::uint32_t h) {
    std::string bytes = Encoded(kPicture, 4, 2, jpeg ? 3 : 4, jpeg);
    if (jpeg) {
        // FF C0 marks the baseline frame header. Two bytes of marker, two of length and one of
        // precision come before the size, so the height is at +5 and the width at +7.
        const size_t sof = bytes.find("\xFF\xC0");
        Put(bytes, sof + 5, h, 2);
        Put(bytes, sof + 7, w, 2);
    } else {
        // The PNG signature takes 8 bytes and the first chunk's length and type 8 more, so the
        // width is at 16 and the height at 20.
        Put(bytes, 16, w, 4);
        Put(bytes, 20, h, 4);
        // The checksum comes last because it covers the new size: 4 bytes of chunk type from
        // offset 12 and 13 of data make 17, and it is stored right behind them at 29.
        Put(bytes, 29, Crc32(bytes, 12, 17), 4);
    }
    return bytes;
}

// A 1 MB PNG of 16384 × 16384 once took 1.3 GB and seconds to decode: the size in the header is refused
// before any pixel is made, by side and by pixels in all.
TEST(TextureTest, PicturesBeyondTheLimitsAreRefusedFromTheirHeader) {
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        Texture t;
        // The true size goes through the same rewriting and must load, so the refusals below come
        // from the size and not from a file spoiled by the helper.
        EXPECT_TRUE(t.LoadImage(ClaimingSize(jpeg, 4, 2)));
        EXPECT_FALSE(t.LoadImage(ClaimingSize(jpeg, 16384, 16384)));
        // 8193 × 8192 is 67,117,056 pixels, just 8192 more than the 8192 × 8192 that is accepted
        // below.
        EXPECT_FALSE(t.LoadImage(ClaimingSize(jpeg, 8193, 8192)));
        EXPECT_FALSE(t.LoadImage(ClaimingSize(jpeg, 16385, 1)));
        // The refused loads have left the first picture in place.
        EXPECT_EQ(t.Width(), 4);
    }
    EXPECT_TRUE(WithinPictureLimits(8192, 8192));
    EXPECT_FALSE(WithinPictureLimits(0, 10));
}

TEST(TextureTest, UndecodableBytesLeaveTheTextureAsItWas) {
    const std::string png = Encoded(kPicture, 4, 2, 4, false);
    const std::string jpeg = Encoded(kPicture, 4, 2, 3, true);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "definitely not a picture"},
        {"PNG signature then garbage", png.substr(0, 8) + std::string(64, '\x11')},
        {"PNG cut short", png.substr(0, png.size() - 20)},
        {"JPEG signature then garbage", jpeg.substr(0, 3) + std::string(64, '\x22')},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() / 2)},
    };
    // A size and a pixel unlike the small picture's, so that even a half-finished load would show.
    Texture t(3, 5);
    t.SetPixel(1, 1, {9, 8, 7, 6});
    // A copy of the bytes, so that the comparison does not depend on the texture's own storage.
    const std::vector<std::uint8_t> before(t.Pixels().begin(), t.Pixels().end());
    const unsigned revision = t.Revision();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(t.LoadImage(c.bytes));
        EXPECT_EQ(t.Width(), 3);
        EXPECT_EQ(t.Height(), 5);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), t.Pixels().begin(), t.Pixels().end()));
        EXPECT_EQ(t.Revision(), revision);
    }
}

TEST(TextureTest, LoadingReplacesSizeAndContent) {
    Texture t(100, 100);
    const unsigned revision = t.Revision();
    ASSERT_TRUE(t.LoadImage(Encoded(kPicture, 4, 2, 4, false)));
    EXPECT_EQ(t.Width(), 4);
    EXPECT_EQ(t.Height(), 2);
    // A successful load must change the revision, just as a failed one must leave it alone.
    EXPECT_NE(t.Revision(), revision);
}

TEST(TextureTest, EncodedPicturesReadBackInAnyDecoder) {
    Texture t(4, 2);
    // Writes the rows flipped, so that the texture shows kPicture the right way up and its file
    // should match kPicture byte for byte.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, 1 - y, FilePixel(x, y, 4, 4));

    std::vector<std::uint8_t> png = t.EncodeToPNG();
    Texture back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_TRUE(std::equal(back.Pixels().begin(), back.Pixels().end(), t.Pixels().begin(), t.Pixels().end()));

    int w = 0, h = 0, comp = 0;
    // The final 4 asks for RGBA whatever the file holds, while comp receives the file's own
    // channel count. The buffer belongs to the caller until stbi_image_free().
    stbi_uc* other = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &comp, 4);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(kPicture.begin(), kPicture.end(), other));  // stb reads top row first
    stbi_image_free(other);

    // JPEG drops alpha; flat colour survives at high quality.
    Texture flat(32, 32);
    // The lower half is blue with an alpha of 10, the upper half yellow, so both a lost alpha and
    // a wrong flip would be noticed.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            flat.SetPixel(x, y, y < 16 ? Color32{20, 90, 200, 10} : Color32{250, 200, 40, 255});
    std::vector<std::uint8_t> jpeg = flat.EncodeToJPG(95);
    other = stbi_load_from_memory(jpeg.data(), static_cast<int>(jpeg.size()), &w, &h, &comp, 4);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(comp, 3);
    // Column 4 of the fifth row from the top, at byte (4 * 32 + 4) * 4 = 528. That is row 27 of
    // the texture, in the yellow half.
    const stbi_uc* top = other + (4 * 32 + 4) * 4;
    EXPECT_TRUE(Near({top[0], top[1], top[2], top[3]}, {250, 200, 40, 255}, 6));
    stbi_image_free(other);
    ASSERT_TRUE(back.LoadImage(jpeg));
    // Row 4 from the bottom is in the blue half; its alpha of 10 has become 255.
    EXPECT_TRUE(Near(back.GetPixel(4, 4), {20, 90, 200, 255}, 6));
}

TEST(TextureTest, JpegQualityTradesSizeForFidelityAndEmptyTexturesEncodeToNothing) {
    Texture noisy(64, 64);
    // A fixed seed gives the same noise on every run of the same library. Noise compresses badly,
    // which makes the effect of the quality on the size plain.
    std::srand(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noisy.SetPixel(x, y,
                           {static_cast<std::uint8_t>(std::rand()), static_cast<std::uint8_t>(x * 4),
                            static_cast<std::uint8_t>(y * 4), 255});
    EXPECT_LT(noisy.EncodeToJPG(10).size(), noisy.EncodeToJPG(90).size());
    // A quality below the range gives the same size as 1.
    EXPECT_EQ(noisy.EncodeToJPG(-5).size(), noisy.EncodeToJPG(1).size());
    EXPECT_TRUE(Texture().EncodeToPNG().empty());
    EXPECT_TRUE(Texture(0, 7).EncodeToJPG().empty());
}

TEST(TextureTest, PixelsOutsideTheTextureAreClearAndIgnored) {
    Texture t(2, 2);
    // In a 2 × 2 texture an unchecked (2, 0) would land on index 2, which is pixel (0, 1). The
    // check below that all bytes are zero would catch such a write.
    t.SetPixel(2, 0, {1, 2, 3, 4});
    t.SetPixel(-1, 0, {1, 2, 3, 4});
    EXPECT_EQ(t.GetPixel(2, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixel(0, -1), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(std::all_of(t.Pixels().begin(), t.Pixels().end(), [](std::uint8_t b) { return b == 0; }));
    // A negative side counts as zero.
    EXPECT_EQ(Texture(-3, 4).Width(), 0);
}

TEST(SpriteTest, CreateClipsTheRectAndGivesTextureCoordinates) {
    auto texture = std::make_shared<Texture>(200, 100);
    auto sprite = Sprite::Create(texture, {50, 25, 300, 50}, {0, 1});
    ASSERT_NE(sprite, nullptr);
    // The rect would reach to x = 50 + 300 = 350 and is cut at the texture's 200, leaving a width
    // of 150. As fractions of 200 × 100 that gives 0.25, 0.25, 0.75 and 0.5.
    EXPECT_EQ(sprite->GetRect(), (Rect{50, 25, 150, 50}));
    EXPECT_EQ(sprite->UVRect(), (Rect{0.25f, 0.25f, 0.75f, 0.5f}));
    EXPECT_EQ(sprite->Pivot(), Vector2(0, 1));
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST(PictureResourcesTest, SpritesLoadTheirPictureAndShareItsTexture) {
    TempDir content{"globe-pictures"};
    content.Write("resources/Icons/Flag.png", Encoded(kPicture, 4, 2, 4, false));
    content.Write("resources/Photos/Coast.jpg", Encoded(kPicture, 4, 2, 3, true));
    // A proper PNG signature with no header behind it, so not even a size can be read and loading
    // gives null.
    content.Write("resources/Icons/Broken.png", "\x89PNG\r\n\x1a\nnope");
    TestApp app{{.content = content.Path(), .boot = false}};
    RegisterPictureKinds();

    auto sprite = Resources::Load<Sprite>("Icons/Flag");
    ASSERT_NE(sprite, nullptr);
    // The same pointer, not just an equal picture: sprite and texture share one cached resource.
    EXPECT_EQ(sprite->GetTexture(), Resources::Load<Texture>("Icons/Flag"));
    EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->GetTexture()->Path(), "Icons/Flag");

    auto photo = Resources::Load<Texture>("Photos/Coast");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 4);

    EXPECT_EQ(Resources::Load<Sprite>("Icons/Broken"), nullptr);
    EXPECT_TRUE(app.LogContains("Icons/Broken"));
    EXPECT_EQ(Resources::Load<Texture>("Icons/Missing"), nullptr);
}

// Pictures of the resource cache decode on a worker: each knows its size from the header as it loads and
// is Loading without pixels until the hand-over of the next frame; a file whose pixels do not decode ends
// Failed and empty, counted as damaged once. A sprite follows its texture.
TEST(PictureResourcesTest, PicturesDecodeOnAWorkerAndArriveInTheNextFrame) {
    TempDir content{"globe-pictures"};
    const std::string png = Encoded(kPicture, 4, 2, 4, false), jpeg = Encoded(kPicture, 4, 2, 3, true);
    content.Write("resources/Icons/Flag.png", png);
    content.Write("resources/Photos/Coast.jpg", jpeg);
    // Good files of a noisy 64 x 64 picture cut off in the middle of their pixel data.
    std::vector<std::uint8_t> noise(64 * 64 * 4);
    std::uint32_t seed = 7;
    // The multiplication wraps in 32 bits and the top byte is taken, so the noise is the same
    // everywhere. It hardly compresses, which keeps the pixel data by far the largest part of the
    // file.
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    const std::string bigPng = Encoded(noise, 64, 64, 4, false), bigJpeg = Encoded(noise, 64, 64, 3, true);
    content.Write("resources/Icons/Cut.png", bigPng.substr(0, bigPng.size() * 6 / 10));
    content.Write("resources/Photos/Cut.jpg", bigJpeg.substr(0, bigJpeg.size() * 6 / 10));
    TestApp app{{.content = content.Path(), .boot = false}};
    RegisterPictureKinds();
    // Taken before anything loads, so that only the damage done by this test's files is counted.
    const long damaged = Resources::DamagedCount();

    auto flag = Resources::Load<Sprite>("Icons/Flag");
    auto coast = Resources::Load<Texture>("Photos/Coast");
    auto cutPng = Resources::Load<Texture>("Icons/Cut");
    auto cutJpeg = Resources::Load<Sprite>("Photos/Cut");
    // The cut files load too, as their headers are whole; their damage shows only once the pixels
    // are decoded.
    ASSERT_TRUE(flag && coast && cutPng && cutJpeg);
    int arrived = 0;
    coast->WhenLoaded([&] { ++arrived; });
    for (const Resource* r : {static_cast<const Resource*>(flag.get()), static_cast<const Resource*>(coast.get()),
                              static_cast<const Resource*>(cutPng.get()), static_cast<const Resource*>(cutJpeg.get())})
        EXPECT_EQ(r->State(), ResourceState::Loading) << r->Path();
    EXPECT_EQ(flag->GetRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(coast->Width(), 4);
    EXPECT_EQ(coast->Height(), 2);
    EXPECT_TRUE(coast->Pixels().empty());
    EXPECT_EQ(coast->GetPixel(0, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(arrived, 0);

    // The hand-over happens in this step; until then the states above must hold, however fast the
    // worker is.
    app.Step();
    EXPECT_EQ(flag->State(), ResourceState::Ready);
    EXPECT_EQ(coast->State(), ResourceState::Ready);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(flag->GetTexture()->GetPixel(0, 1), (Color32{255, 0, 0, 255}));  // top-left: red
    EXPECT_EQ(flag->GetTexture()->GetPixel(3, 0), (Color32{0, 0, 0, 0}));      // bottom-right: clear
    // JPEG is lossy, so the red pixel is only checked to be strongly red.
    EXPECT_GT(coast->GetPixel(0, 1).r, 200);
    EXPECT_EQ(coast->Pixels().size(), 4u * 2 * 4);
    for (const auto& cut : {cutPng, cutJpeg->GetTexture()}) {
        EXPECT_EQ(cut->State(), ResourceState::Failed) << cut->Path();
        EXPECT_EQ(cut->Width(), 0) << cut->Path();
    }
    EXPECT_EQ(cutJpeg->State(), ResourceState::Failed);
    // Two files are damaged, so the count rises by two: the sprite that fails along with its
    // texture adds nothing.
    EXPECT_EQ(Resources::DamagedCount() - damaged, 2);
    EXPECT_TRUE(app.LogContains("Texture Icons/Cut is missing or damaged"));
}

}  // namespace
}  // namespace globe::test
