// The virtual globe registered onto a printed paper globe: the real tracker follows rendered frames of the
// pack's globe picture on a spinning ball, and the icons of the pack's landform set must stand on screen
// where their places are printed on the ball.
#include "app/globe/ArCamera.h"
#include "app/globe/EarthConsole.h"
#include "ar/GlobeScene.h"
#include "ar/internal/ImageConvert.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tracking/ArTargetTracker.h"
#include "engine/tracking/TrackerManager.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <cmath>
#include <thread>

namespace globe::app::test {
namespace {

// Renders a ball turning in front of a known camera, feeds the pictures to the real tracker and
// compares where the app draws each icon with where the same place lies on the rendered ball. Each
// frame goes through the tracker first, and the scene steps until the result is in. The rendered
// pose, which the tracker is never given, then carries latitude and longitude through rotation,
// translation and projection to a screen point. The names in the table double as object names in
// the landform set, so both sides must stay spelled alike.
struct Place {
    const char* name;
    double latitude, longitude;  // where the world has it, so where the print has it
};
constexpr Place kPlaces[] = {
    {"Everest", 27.99, 86.93},
    {"Kilimanjaro", -3.07, 37.35},
    {"Alps", 46.5, 10.0},
    {"Baikal", 53.5, 108.0},
    {"DeadSea", 31.5, 35.5},
    {"Amazon", -3.5, -62.0},
    {"GrandCanyon", 36.1, -112.1},
    {"Andes", -20.0, -67.0},
    {"Greenland", 72.0, -40.0},
    {"GreatBarrierReef", -18.3, 147.7},
    {"MarianaTrench", 11.35, 142.2},
    {"Sahara", 23.4, 12.0},
};

TEST(GlobeRegistration, IconsOfTheRegisteredGlobeStandOnTheirPrintedPlacesAndTurnWithTheBall) {
    globe::test::TestApp app({.boot = false});
    const std::filesystem::path pack = GLOBE_TEST_PACK_DIR;
    const ar::Image picture =
        ar::FromMat(cv::imread((pack / "assets/ARDatasets/GlobeSphere.jpg").string(), cv::IMREAD_COLOR));
    ASSERT_FALSE(picture.Empty());
    auto* tracker = static_cast<ArTargetTracker*>(TrackerManager::Install(std::make_unique<ArTargetTracker>(
        std::vector<std::string>{}, (app.DataDir() / "TrackerCache").string())));
    EarthConsole::Init();
    GameObject* eye = GameObject::Create("ARCamera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->AddComponent<ArCamera>();
    ASSERT_TRUE(Resources::Exists("EarthTarget_Paper30", Template::Kind));
    Instantiate("EarthTarget_Paper30");
    EarthConsole::TrySetRoot(true);
    EarthConsole::TrySetGlobeSort("Terrain");
    app.Step();
    ASSERT_EQ(tracker->ActiveDataSets().size(), 1u);
    ASSERT_TRUE(tracker->Start());

    ar::GlobeSceneOptions options;
    options.scenario = ar::GlobeScenario::SteadySpin;
    options.seed = 6;
    options.frameCount = 600;
    const ar::GlobeScene scene(picture, options);
    // The count is read before the frame is submitted, so a frame finished at once is still
    // noticed. The app keeps stepping during the wait, which ends after 20 seconds even without a
    // result.
    auto feed = [&](const ar::Image& frame) {
        const long before = tracker->FramesProcessed();
        tracker->SubmitFrame(frame);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (tracker->FramesProcessed() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Step();
        }
        app.Step();
    };

    Camera* lens = Camera::Main();
    ASSERT_NE(lens, nullptr);
    const Rect screen = lens->PixelRect();
    const ar::CameraIntrinsics k = scene.Intrinsics();
    // The larger ratio leaves no bare edge: a 1280 by 720 screen gives max(2, 1.5) = 2, so the
    // picture becomes 1280 by 960 and loses 120 pixels at top and bottom.
    const float cover = std::max(screen.width / 640.0f, screen.height / 480.0f);
    // Where a frame pixel is on screen: the camera picture covers the screen, centred (origin bottom-left).
    auto onScreen = [&](double x, double y) {
        return Vector2{static_cast<float>((x - k.cx) * cover + screen.width / 2),
                       static_cast<float>(screen.height / 2 - (y - k.cy) * cover)};
    };

    std::map<std::string, Vector2> firstSeen;
    int checked = 0;
    double largestTurn = 0;
    for (int frame = 0; frame < 40; ++frame) {
        ar::GlobeFrameTruth truth;
        feed(scene.Render(frame, &truth));
        if (frame < 3) continue;  // found on the first frames, then followed
        ASSERT_EQ(tracker->DeliveredStatus("Globe"), ar::TargetStatus::TRACKED) << "frame " << frame;
        // Compares on frames 3, 9, 15 and so on to 39, seven in all; the frames between only keep
        // the tracker following.
        if (frame % 6 != 3) continue;
        const auto& r = truth.pose.rotation;
        const auto& t = truth.pose.translation;
        for (const Place& place : kPlaces) {
            // The place on the real ball, 1 % above the print as the icons stand.
            const double lat = place.latitude * 3.14159265 / 180, lon = place.longitude * 3.14159265 / 180;
            // Unit vector with y through the north pole, longitude 0 on +z and 90 east on +x.
            const double q[3] = {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            double p[3], n[3];
            for (int i = 0; i < 3; ++i) {
                // Row-major rotation into camera space; the result keeps length 1 and is also the
                // outward normal at the place.
                n[i] = r[i * 3] * q[0] + r[i * 3 + 1] * q[1] + r[i * 3 + 2] * q[2];
                p[i] = 0.15 * 1.01 * n[i] + t[i];
            }
            // Cosine of the angle between the normal and the direction back to the camera; 0.3 is
            // about 72.5 degrees.
            const double facing = -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2]) /
                                  std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (facing < 0.3) continue;  // on the far side or at the rim
            const Vector2 printed = onScreen(k.fx * p[0] / p[2] + k.cx, k.fy * p[1] / p[2] + k.cy);
            GameObject* icon = app.Find(
                std::string("EarthConsole(Clone)/Root/Data/EarthConsole_Terrain(Clone)/") + place.name);
            ASSERT_NE(icon, nullptr) << place.name;
            const Vector3 drawn = lens->WorldToScreenPoint(icon->transform()->Position());
            // The tolerance is three camera pixels, scaled like the picture.
            EXPECT_LT(std::hypot(drawn.x - printed.x, drawn.y - printed.y), 3.0f * cover)
                << place.name << " in frame " << frame;
            ++checked;
            // A place's first sighting is its own reference, so it adds a turn of zero.
            if (!firstSeen.count(place.name)) firstSeen[place.name] = {drawn.x, drawn.y};
            largestTurn =
                std::max(largestTurn, static_cast<double>(std::hypot(drawn.x - firstSeen[place.name].x,
                                                                     drawn.y - firstSeen[place.name].y)));
        }
    }
    // Counts comparisons, not distinct places, so the test cannot pass because every place was
    // skipped.
    EXPECT_GE(checked, 12);
    EXPECT_GT(largestTurn, 40 * cover) << "the icons turn with the ball";
    tracker->Stop();
}

}  // namespace
}  // namespace globe::app::test
