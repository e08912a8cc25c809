// A webcam without known intrinsics: the real tracker estimates its focal length from the tracked print and
// keeps it per camera in the data folder, so the next start begins with it.
#include "GlobeFixture.h"

#include "app/globe/LoadDataSet.h"
#include "ar/SampleTarget.h"
#include "engine/render/Texture.h"
#include "engine/tracking/ArTargetTracker.h"
#include "engine/tracking/CameraPicture.h"
#include "engine/tracking/TrackerManager.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace globe::app::test {
namespace {

TEST_F(GlobeTest, TheFocalLengthOfACameraIsEstimatedFromThePrintAndKeptForTheNextStart) {
    const ar::Image picture = ar::DrawSampleTarget(640, 320, 7);
    Texture encoded;
    ASSERT_TRUE(CopyCameraPicture(picture, encoded));
    const std::vector<std::uint8_t> png = encoded.EncodeToPNG();
    content.Write("assets/ARDatasets/Globe.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    content.Write("assets/ARDatasets/Globe.xml", R"(<Dataset><ImageTarget name="Globe" image="Globe.png" width="0.30"/></Dataset>)");
    Restart();
    // The demo camera is a 60 degree camera: 554 px at 640 x 480.
    const std::string camera = "demo:" + (content.Path() / "assets/ARDatasets/Globe.png").string();
    const std::string cache = (app->DataDir() / "TrackerCache").string();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        auto* tracker = static_cast<ArTargetTracker*>(
            TrackerManager::Install(std::make_unique<ArTargetTracker>(std::vector<std::string>{camera}, cache)));
        AddTarget("Globe");
        GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
        app->Step();
        ASSERT_TRUE(tracker->Start());
        // The demo camera runs on its own clock: wait for it in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!tracker->EstimatedCamera().Valid() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app->Step();
        }
        ASSERT_TRUE(tracker->EstimatedCamera().Valid());
        EXPECT_NEAR(tracker->EstimatedCamera().fx, 554.3f, 0.03f * 554.3f);
        tracker->Stop();
        if (start == 1) {
            EXPECT_TRUE(app->LogContains("estimated before"));
        }
    }
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(cache)) kept |= e.path().filename().string().rfind("Camera-", 0) == 0;
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace globe::app::test
