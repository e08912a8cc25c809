/*
 * Checks that DecodePicture gives the pixels OpenCV's reader gives, that broken input yields an
 * empty picture, and that a video file can be read as a camera source. The still pictures are
 * encoded in memory from the sample picture, so both decoders get the same bytes. The video test
 * writes a short clip to a scratch folder and reads it back through the source interface.
 */
#include "ArFixtures.h"

#include "ar/CameraSource.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/PictureFile.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <fstream>

namespace globe::ar {
namespace {

// A fatal assertion cannot be used in a function that returns a value, so a failed encoding is
// recorded and the bytes are returned all the same.
std::vector<std::uint8_t> Encode(const cv::Mat& picture, const std::string& ext) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(cv::imencode(ext, picture, bytes));
    return bytes;
}

// The tracker trained and tracked on pictures OpenCV's own reader made: ours must give the same pixels.
TEST(PictureFile, DecodesAsOpenCvReadsTheSameFile) {
    const cv::Mat colour = WrapImage(test::SamplePicture()).clone();
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    cv::Mat withAlpha;
    cv::cvtColor(colour, withAlpha, cv::COLOR_BGR2BGRA);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int maxDifference;  // grey from a colour PNG: libpng's and OpenCV's weights round apart by one
    } cases[] = {{"colour JPEG", Encode(colour, ".jpg"), 0}, {"grey JPEG", Encode(grey, ".jpg"), 0},
                 {"colour PNG", Encode(colour, ".png"), 1}, {"grey PNG", Encode(grey, ".png"), 0},
                 {"PNG with alpha", Encode(withAlpha, ".png"), 1}};
    for (const auto& c : cases) {
        for (bool asGrey : {false, true}) {
            const cv::Mat ours = DecodePicture(c.bytes, asGrey);
            // IMREAD_COLOR drops the alpha channel, so the type check below also demands three
            // channels from our decoder for the PNG with alpha.
            const cv::Mat theirs = cv::imdecode(c.bytes, asGrey ? cv::IMREAD_GRAYSCALE : cv::IMREAD_COLOR);
            ASSERT_FALSE(ours.empty()) << c.what;
            // Type and size are asserted first because cv::norm throws on pictures that differ in
            // either. NORM_INF is the largest difference of any single channel value, so with a
            // limit of 0 one deviating pixel fails the case.
            ASSERT_EQ(ours.type(), theirs.type()) << c.what << (asGrey ? " as grey" : "");
            ASSERT_EQ(ours.size(), theirs.size()) << c.what;
            EXPECT_LE(cv::norm(ours, theirs, cv::NORM_INF), c.maxDifference) << c.what << (asGrey ? " as grey" : "");
        }
    }
}

TEST(PictureFile, RefusesWhatIsNotAWholePicture) {
    const std::vector<std::uint8_t> jpeg = Encode(WrapImage(test::SamplePicture()), ".jpg");
    const std::vector<std::uint8_t> png = Encode(WrapImage(test::SamplePicture()), ".png");
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    // The halved files still start with a valid header, so the decoder has to notice that the end
    // is missing; the text and the empty input have no header at all.
    for (const auto& bytes : {std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
                              std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2), text,
                              std::vector<std::uint8_t>{}})
        EXPECT_TRUE(DecodePicture(bytes, false).empty()) << bytes.size() << " bytes";
    EXPECT_TRUE(ReadPicture("/no/such/picture.png", false).empty());
}

// Video files are read by the video module, opened on the first such source.
TEST(CameraSource, VideoFileIsReadThroughTheVideoModule) {
    test::ScratchFolder folder;
    const std::string file = (folder.Path() / "clip.avi").string();
    cv::VideoWriter writer(file, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25, cv::Size(64, 48));
    ASSERT_TRUE(writer.isOpened());
    // Each frame is one flat grey level, so a single pixel tells which frame was read.
    for (int value : {40, 120, 200}) writer.write(cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(value)));
    // Completes the file on disk before the source opens it.
    writer.release();

    auto source = CreateCameraSource(file);
    ASSERT_TRUE(source && source->Open()) << source->Description();
    EXPECT_FALSE(source->IsLive());
    EXPECT_EQ(source->Width(), 64);
    EXPECT_NEAR(source->FrameRate(), 25, 0.5);
    Image frame;
    std::vector<int> values;
    while (source->Read(frame)) {
        ASSERT_EQ(frame.channels, 3);
        // Byte 96 of a three-channel row is the first channel of pixel 32, so this samples the
        // middle of the 64 x 48 frame.
        values.push_back(frame.Row(24)[96]);
    }
    ASSERT_EQ(values.size(), 3u);
    // Motion JPEG is lossy, hence a tolerance of 6 levels, far less than the 80 between frames, so
    // a swapped order would still fail.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(values[i], (std::vector<int>{40, 120, 200})[i], 6);
}

}  // namespace
}  // namespace globe::ar
