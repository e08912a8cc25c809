/*
 * Checks how camera sources are prepared, chosen from a spec string, opened and read, and that the
 * demo scene renders the same frames for the same options. A source goes through three stages:
 * creation from the spec, which may already fail with an error text, then Open, then Read until it
 * returns false. The folder tests write their own small frames into scratch folders, so they need
 * no camera. The preparation test depends on process-wide state, namely which shared libraries are
 * loaded.
 */
#include "ArFixtures.h"

#include "ar/CameraSource.h"
#include "ar/DemoScene.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <iterator>

namespace globe::ar {
namespace {

// Linux lists each shared library mapped into the process by its path in this file, so searching
// the text shows whether the module is loaded. Where the file cannot be read the text stays empty
// and the answer is false.
bool VideoModuleLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("libglobe-ar-video.so") != std::string::npos;
}

// A camera's video module is loaded by the preparation, before any source is opened; the demo feed, the
// spinning globe and frame folders need nothing loaded.
TEST(CameraSource, PreparingLoadsTheVideoModuleOnlyForCamerasAndVideos) {
    // A thread that is not joinable means no loading was started. The check after it holds only
    // while nothing earlier in this process has loaded the module.
    std::thread none = PrepareCameraSources({"demo:", "globe:Globe.jpg@3", "/tmp", ""});
    EXPECT_FALSE(none.joinable());
    EXPECT_FALSE(VideoModuleLoaded());
    // One camera among the specs is enough to start loading. The join has to come before the last
    // check, because the module is loaded on that thread.
    std::thread loading = PrepareCameraSources({"demo:", "camera:0"});
    ASSERT_TRUE(loading.joinable());
    loading.join();
    EXPECT_TRUE(VideoModuleLoaded());
}

// The camera and device cases only create a source and never open it. The last two checks show the
// difference: both specs yield a source, and the failure comes from Open.
TEST(CameraSource, SpecsPickTheirSource) {
    test::ScratchFolder folder;
    const struct {
        std::string spec;
        bool made;
    } cases[] = {{"", false},           {"camera:", false},           {"camera:x", false},
                 {"camera:0", true},    {"v4l2:/dev/video0", true},   {"demo:", true},
                 {"demo:@5", true},     {folder.Path().string(), true}, {"/no/such/file.mp4", false}};
    for (const auto& c : cases) {
        std::string error;
        const auto source = CreateCameraSource(c.spec, &error);
        EXPECT_EQ(source != nullptr, c.made) << c.spec;
        if (!c.made) {
            EXPECT_FALSE(error.empty()) << c.spec;
        }
    }
    EXPECT_FALSE(CreateCameraSource("demo:/no/such/picture.png")->Open());
    EXPECT_FALSE(CreateCameraSource(folder.Path().string())->Open());  // an empty folder has no frames
}

// Frames whose headers claim more than the picture budget (the first once ended the program with an
// exception from the decoder) are refused as unreadable, first frame or later, and the rest still play.
TEST(CameraSource, FrameFolderRefusesFramesBeyondThePictureBudget) {
    // The header announces 3600 million pixels while only three bytes of data follow. The second
    // picture is built with an explicit length because it contains zero bytes, at which a plain C
    // string would end.
    const std::string hugePpm = "P6\n60000 60000\n255\n" + std::string(3, '\0');
    // 900 Mpx, which the decoder would allocate 2.7 GB for before finding the data short.
    const std::string hugeBmp = std::string("BM6\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x30\x75\0\0\x30\x75\0\0\x01\0\x18\0", 30) +
                                std::string(24, '\0');
    for (const std::string& huge : {hugePpm, hugeBmp}) {
        test::ScratchFolder alone;
        test::WriteText(alone.Path() / "frame_0.ppm", huge);
        EXPECT_FALSE(CreateCameraSource(alone.Path().string())->Open());

        test::ScratchFolder mixed;
        cv::imwrite((mixed.Path() / "frame_0.png").string(), cv::Mat(8, 12, CV_8UC3, cv::Scalar::all(40)));
        test::WriteText(mixed.Path() / "frame_1.ppm", huge);
        cv::imwrite((mixed.Path() / "frame_2.png").string(), cv::Mat(8, 12, CV_8UC3, cv::Scalar::all(80)));
        auto source = CreateCameraSource(mixed.Path().string());
        ASSERT_TRUE(source && source->Open());
        Image frame;
        int frames = 0;
        while (source->Read(frame)) ++frames;
        // Both small pictures must arrive: a count of 1 would mean that reading stopped at the
        // refused frame between them.
        EXPECT_EQ(frames, 2);
    }
}

TEST(CameraSource, FrameFolderReadsInNameOrderAndSkipsOtherFiles) {
    test::ScratchFolder folder;
    // Written as frame_3, frame_1, frame_2, so the order of creation differs from the order of
    // names. PNG is lossless, so the first byte of each frame identifies it exactly.
    for (int value : {30, 10, 20}) {
        const cv::Mat frame(8, 12, CV_8UC3, cv::Scalar::all(value));
        cv::imwrite((folder.Path() / ("frame_" + std::to_string(value / 10) + ".png")).string(), frame);
    }
    test::WriteText(folder.Path() / "notes.txt", "not a frame");
    auto source = CreateCameraSource(folder.Path().string());
    ASSERT_TRUE(source && source->Open());
    EXPECT_EQ(source->Width(), 12);
    EXPECT_FALSE(source->IsLive());
    EXPECT_TRUE(source->SetFocusMode(FocusMode::NORMAL));
    Image frame;
    std::vector<int> values;
    while (source->Read(frame)) values.push_back(frame.Row(0)[0]);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

TEST(DemoScene, IsDeterministicAndItsTruthMatchesTheScenario) {
    DemoSceneOptions options;
    options.seed = 9;
    // Two separate scenes with equal options must agree byte for byte on frame 42. The comparison
    // with frame 43 catches a renderer that ignores the frame number.
    const DemoScene a(test::SamplePicture(), options), b(test::SamplePicture(), options);
    const Image fa = a.Render(42), fb = b.Render(42);
    ASSERT_EQ(fa.width, 640);
    ASSERT_EQ(fa.height, 480);
    EXPECT_EQ(*fa.bytes, *fb.bytes);
    EXPECT_NE(*fa.bytes, *a.Render(43).bytes);

    options.scenario = DemoScenario::Tilt;
    const DemoScene tilt(test::SamplePicture(), options);
    EXPECT_NEAR(tilt.Truth(0).tiltDegrees, 0, 0.1);
    EXPECT_NEAR(tilt.Truth(150).tiltDegrees, 70, 0.1);
    options.scenario = DemoScenario::Absent;
    EXPECT_FALSE(DemoScene(Image{}, options).Truth(10).inView);

    // The tour leaves the target once per cycle.
    options.scenario = DemoScenario::Tour;
    const DemoScene tour(test::SamplePicture(), options);
    int outOfView = 0;
    // Each frame out of view adds 1, and the sum must lie between 11 and 99 of the 300 frames.
    for (int f = 0; f < 300; ++f) outOfView += !tour.Truth(f).inView;
    EXPECT_GT(outOfView, 10);
    EXPECT_LT(outOfView, 100);
}

}  // namespace
}  // namespace globe::ar
