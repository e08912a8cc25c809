#include "GlobeFixture.h"

#include "app/globe/ArCamera.h"
#include "app/globe/LoadDataSet.h"
#include "ar/DemoScene.h"
#include "ar/SampleTarget.h"
#include "engine/render/Texture.h"
#include "engine/tracking/ArTargetTracker.h"
#include "engine/tracking/CameraPicture.h"
#include "engine/tracking/TrackerManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace globe::app::test {
namespace {

// The printed globe of a scratch pack, tracked by the real tracker in frames of the demo scene.
TEST_F(GlobeTest, TheRealTrackerFindsThePrintInDemoFramesAndDrivesTheCamera) {
    const ar::Image picture = ar::DrawSampleTarget(640, 320, 7);
    Texture encoded;
    ASSERT_TRUE(CopyCameraPicture(picture, encoded));
    const std::vector<std::uint8_t> png = encoded.EncodeToPNG();
    content.Write("assets/ARDatasets/Globe.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    content.Write("assets/ARDatasets/Globe.xml", R"(<Dataset><ImageTarget name="Globe" image="Globe.png" width="0.30"/></Dataset>)");
    Restart();
    auto* tracker = static_cast<ArTargetTracker*>(TrackerManager::Install(
        std::make_unique<ArTargetTracker>(std::vector<std::string>{}, (app->DataDir() / "TrackerCache").string())));
    GameObject* camera = GameObject::Create("ARCamera");
    camera->AddComponent<ArCamera>();
    GameObject* target = AddTarget("Globe");
    GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
    app->Step();
    ASSERT_EQ(tracker->ActiveDataSets().size(), 1u);
    EXPECT_FALSE(tracker->IsActive());  // loading the sets does not start a stopped tracker
    ASSERT_TRUE(tracker->Start());

    ar::DemoSceneOptions options;
    options.scenario = ar::DemoScenario::Tilt;
    const ar::DemoScene scene(picture, options);
    // Frames one at a time, each worked on before the next (the worker runs on its own clock).
    auto feed = [&](const ar::Image& frame) {
        const long before = tracker->FramesProcessed();
        events.clear();
        tracker->SubmitFrame(frame);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (tracker->FramesProcessed() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app->Step();
        }
        app->Step();
        return events;
    };
    // As in a scene that has just loaded: the first frame shows no print, and that first loss is swallowed.
    const ar::Image empty = ar::Image::Create(640, 480, 3);
    std::string seen = feed(empty);
    EXPECT_EQ(tracker->DeliveredStatus("Globe"), ar::TargetStatus::NO_POSE);
    int frame = 0;
    for (; frame < 5 && seen.find('F') == std::string::npos; ++frame) seen += feed(scene.Render(frame));
    EXPECT_EQ(seen, "F0");
    EXPECT_LE(frame, 3) << "frames until the target showed";
    EXPECT_TRUE(app->LogContains("Trackable Globe"));

    // The camera stands where the demo camera was: at its distance, in front of the print, facing it.
    const ar::DemoFrameTruth truth = scene.Truth(frame - 1);
    const Transform* cam = camera->transform();
    const Vector3 offset = cam->Position() - target->transform()->Position();
    EXPECT_NEAR(offset.Magnitude(), truth.distanceWidths * 0.30f, 0.1f * truth.distanceWidths * 0.30f);
    EXPECT_GT(offset.y, 0);
    EXPECT_GT(Vector3::Dot(cam->Forward(), -offset.Normalized()), 0.8f);
    EXPECT_EQ(TrackerManager::CameraTexture()->Width(), 640);
    EXPECT_EQ(TrackerManager::CameraTexture()->Height(), 480);

    // Away from the print it is held for a few frames, then lost.
    seen.clear();
    for (int i = 0; i < 20 && seen.empty(); ++i) seen += feed(empty);
    EXPECT_EQ(seen, "L");
    tracker->Stop();
}

// The camera taken away while the print is tracked (a folder of frames that vanishes, as a camera
// unplugged): after a few seconds without a frame the tracker counts the camera silent and the print lost,
// and once frames come again it is found again.
TEST_F(GlobeTest, ACameraThatStopsGivingFramesIsSilentAndItsPrintLost) {
    const ar::Image picture = ar::DrawSampleTarget(640, 320, 7);
    Texture encoded;
    ASSERT_TRUE(CopyCameraPicture(picture, encoded));
    const std::vector<std::uint8_t> png = encoded.EncodeToPNG();
    content.Write("assets/ARDatasets/Globe.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    content.Write("assets/ARDatasets/Globe.xml", R"(<Dataset><ImageTarget name="Globe" image="Globe.png" width="0.30"/></Dataset>)");
    Restart();
    const std::filesystem::path frames = app->DataDir() / "frames";
    ar::DemoSceneOptions options;
    options.scenario = ar::DemoScenario::Tilt;
    const ar::DemoScene scene(picture, options);
    const auto film = [&] {
        std::filesystem::create_directories(frames);
        for (int i = 0; i < 4; ++i) {
            Texture shot;
            ASSERT_TRUE(CopyCameraPicture(scene.Render(i), shot));
            const std::vector<std::uint8_t> bytes = shot.EncodeToPNG();
            std::ofstream(frames / ("frame_000" + std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    };
    film();
    auto* tracker = static_cast<ArTargetTracker*>(TrackerManager::Install(std::make_unique<ArTargetTracker>(
        std::vector<std::string>{frames.string()}, (app->DataDir() / "TrackerCache").string())));
    GameObject* camera = GameObject::Create("ARCamera");
    camera->AddComponent<ArCamera>();
    AddTarget("Globe");
    GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
    app->Step();
    ASSERT_TRUE(tracker->Start());
    const auto until = [&](const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app->Step();
        }
        return done();
    };
    const auto tracked = [&] { return ar::IsShown(tracker->DeliveredStatus("Globe")); };
    ASSERT_TRUE(until(tracked, 20));
    EXPECT_FALSE(tracker->CameraSilent());

    std::filesystem::remove_all(frames);
    ASSERT_TRUE(until([&] { return tracker->CameraSilent(); }, 20));
    app->Step();
    EXPECT_FALSE(tracked());
    EXPECT_TRUE(app->LogContains("has given no frame for 3 s"));

    film();
    ASSERT_TRUE(until([&] { return !tracker->CameraSilent() && tracked(); }, 20));
    tracker->Stop();
}

}  // namespace
}  // namespace globe::app::test
