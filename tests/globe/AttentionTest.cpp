// The two attention animations of the main AR screen: the pulse of UIImageShake during the first second
// of every three, and the swing or bob of UIImageWobble within its range.
#include "app/content/sound/SoundEmitter.h"
#include "app/globe/UIImageShake.h"
#include "app/globe/UIImageWobble.h"
#include "tests/support/TestApp.h"

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace globe::app {
namespace {

using test::TestApp;

TEST(UIImageShake, PulsesByThreePercentInTheFirstSecondOfEveryThreeAndChangeStateRestartsOrStopsIt) {
    TestApp app({.frameTime = 0.05f, .boot = false});
    GameObject* o = GameObject::Create("Book", nullptr, true);
    auto* shake = o->AddComponent<UIImageShake>();
    // The scale's range over [from, to) seconds of the shake's clock.
    const auto range = [&](float from, float to) {
        float low = 10, high = -10;
        while (shake->time + 1e-4f < to) {
            app.Step();
            if (shake->time > from + 1e-4f) {
                low = std::min(low, o->transform()->LocalScale().x);
                high = std::max(high, o->transform()->LocalScale().x);
            }
        }
        return std::pair{low, high};
    };
    auto [low, high] = range(0, 0.95f);
    EXPECT_LT(low, 0.975f);
    EXPECT_GT(high, 1.025f);
    EXPECT_GE(low, 0.97f - 1e-5f);
    EXPECT_LE(high, 1.03f + 1e-5f);
    auto [restLow, restHigh] = range(1.05f, 2.95f);
    EXPECT_FLOAT_EQ(restLow, restHigh);  // resting at the last scale
    auto [againLow, againHigh] = range(3.05f, 3.95f);
    EXPECT_LT(againLow, againHigh);  // the next three seconds begin with a pulse

    shake->ChangeState(false);
    EXPECT_EQ(shake->time, 0);
    EXPECT_TRUE(SoundEmitter::AS_AudioClipSound()->IsPlaying());  // "BookState"
    const float held = o->transform()->LocalScale().x;
    app.Advance(0.5f);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, held);
    shake->ChangeState(true);
    EXPECT_EQ(shake->r, 0);
    app.Advance(0.3f);
    EXPECT_NE(o->transform()->LocalScale().x, held);
}

TEST(UIImageWobble, SwingsOrBobsWithinItsRangeAroundWhereItStarted) {
    for (bool rotate : {true, false}) {
        SCOPED_TRACE(rotate ? "rotating" : "moving");
        TestApp app({.frameTime = 0.05f, .boot = false});
        GameObject* o = GameObject::Create("Arrow", nullptr, true);
        o->rectTransform()->SetAnchoredPosition({40, 100});
        o->rectTransform()->SetSizeDelta({80, 60});
        auto* wobble = o->AddComponent<UIImageWobble>();
        wobble->MoveValue = 10;
        wobble->MoveTime = 1;
        wobble->IsRotate = rotate;
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 80; ++frame) {  // four seconds: two swings each way
            app.Step();
            float v = o->rectTransform()->AnchoredPosition().y - 100;
            if (rotate) {
                v = o->transform()->LocalEulerAngles().z;
                if (v > 180) v -= 360;
            }
            low = std::min(low, v);
            high = std::max(high, v);
            EXPECT_EQ(o->rectTransform()->AnchoredPosition().x, 40);
            EXPECT_EQ(o->rectTransform()->SizeDelta(), Vector2(80, 60));
        }
        // One frame's movement. The turn is decided on the previous frame's place, after that frame's
        // step was taken, so a bound is passed by up to two steps.
        const float step = 0.05f * 10 / 1 * 2;
        EXPECT_LT(low, -10 + step);
        EXPECT_GE(low, -10 - 2 * step - 1e-3f);
        EXPECT_GT(high, 10 - step);
        EXPECT_LE(high, 10 + 2 * step + 1e-3f);
    }
}

}  // namespace
}  // namespace globe::app
