#include "engine/render/GifImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace globe {
namespace {

void Add16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A GIF of a w × h canvas (two colours: red, blue) holding `frames` frames, each one red pixel at the
// top-left, optionally interlaced, as a tiny file claiming whatever canvas it likes.
std::vector<std::uint8_t> Gif(int w, int h, int frames) {
    std::vector<std::uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    Add16(b, w);
    Add16(b, h);
    b.insert(b.end(), {0x80, 0, 0, 255, 0, 0, 0, 0, 255});  // a global table of two colours
    for (int i = 0; i < frames; ++i) {
        b.insert(b.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0});  // 0.1 s, no transparency
        b.push_back(0x2C);
        Add16(b, 0);
        Add16(b, 0);
        Add16(b, 1);
        Add16(b, 1);
        // No local table; LZW with 2-bit codes: clear, pixel 0, end.
        b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0});
    }
    b.push_back(0x3B);
    return b;
}

TEST(GifImage, DecodesFramesOfASmallPicture) {
    auto gif = GifImage::Decode(Gif(3, 2, 2));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->Frames().size(), 2u);
    EXPECT_EQ(gif->Frames()[1].texture->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(gif->Frames()[1].texture->GetPixel(2, 0), (Color32{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(gif->Frames()[0].delay, 0.1f);
}

// A 1.5 KB GIF with a 16384 × 16384 canvas once took 1 GiB for every frame; frames are counted against
// the same budget, since each is kept whole.
TEST(GifImage, CanvasAndFramesBeyondTheBudgetAreRefusedBeforeTheyAreMade) {
    EXPECT_FALSE(GifImage::Decode(Gif(16384, 16384, 1)));
    EXPECT_FALSE(GifImage::Decode(Gif(16385, 1, 1)));
    EXPECT_FALSE(GifImage::Decode(Gif(8193, 8192, 1))) << "sides within the limit, pixels beyond";
    EXPECT_TRUE(GifImage::Decode(Gif(10, 10, 10), 1000));
    EXPECT_FALSE(GifImage::Decode(Gif(10, 10, 11), 1000));
    EXPECT_FALSE(GifImage::Decode(Gif(1001, 1, 1), 1000));
}

TEST(GifImage, DamagedFilesAreRefused) {
    auto cut = Gif(3, 2, 2);
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(GifImage::Decode(cut));
    EXPECT_FALSE(GifImage::Decode(Gif(3, 2, 0))) << "no frames";
    EXPECT_FALSE(GifImage::Decode(std::vector<std::uint8_t>{'G', 'I', 'F'}));
}

}  // namespace
}  // namespace globe
