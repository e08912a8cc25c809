#pragma once
// A panorama rig from a tiny template: the root turns by touch, its child "Eye" carries the camera, the
// gyroscope controller and the pinch zoom. An engine on a scratch content folder, not booted.
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace globe::app::test {

constexpr const char* kRig = R"({
  "name": "PanoramaRig",
  "components": [ { "type": "VRRotateAxisXYZ", "AxisSpeed": 3, "minEulerAngles": -60, "maxEulerAngles": 60,
                    "RotateAxis": "Y", "MoveAxisName": "Mouse Y" } ],
  "children": [
    { "name": "Eye",
      "components": [ { "type": "Camera" }, { "type": "VRGyroController" },
                      { "type": "VRScaleCameraView", "CameraTarget": "Eye", "defultScale": 55, "maxScale": 70,
                        "minScale": 40 } ] } ]
})";

// One pointer axis unit in pixels (the headless screen is 1080 pixels high).
constexpr float kAxisUnit = 1080.0f / 20;

class VrTest : public ::testing::Test {
protected:
    VrTest() {
        content.Write("resources/PanoramaRig.json", kRig);
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .boot = false});
    }

    // The rig, through its first frame.
    GameObject* CreateRig() {
        GameObject* rig = Instantiate("PanoramaRig");
        EXPECT_FALSE(app->LogContains("template PanoramaRig"));  // every field read
        app->Step();
        return rig;
    }

    // One finger down at `from`, then moved by each step in turn (one frame each), then lifted.
    template <class OnFrame>
    void Drag(Vector2 from, Vector2 step, int frames, OnFrame onFrame) {
        app->TouchBegin(from);
        app->Step();
        for (int i = 1; i <= frames; ++i) {
            from += step;
            app->TouchMove(from);
            app->Step();
            onFrame();
        }
        app->TouchEnd(from);
        app->Step();
    }
    void Drag(Vector2 from, Vector2 step, int frames = 1) {
        Drag(from, step, frames, [] {});
    }

    globe::test::TempDir content{"vr-content"};
    std::unique_ptr<globe::test::TestApp> app;
};

// Degrees between two rotations.
inline float Apart(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

}  // namespace globe::app::test
