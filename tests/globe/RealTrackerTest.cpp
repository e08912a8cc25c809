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

}  // namespace
}  // namespace globe::app::test
