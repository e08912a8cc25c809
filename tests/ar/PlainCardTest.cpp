// A plain business card (a logo and a word or two on a plain ground, about 80 to 150 pixels wide in the
// frame) on generated sequences of it lying on a table: blurred by a moving camera, in dim light, or in
// light so bright that the camera clips the paper.
#include "ArFixtures.h"

#include "ar/Dataset.h"
#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

struct CardCase {
    const char* name;
    SceneCondition condition;
    unsigned cardSeed, sceneSeed;
    int minRecallPercent;  // of the frames with the card in view
};

class PlainCard : public ::testing::TestWithParam<CardCase> {};

double LongestSide(const Corners& c) {
    double longest = 0;
    for (std::size_t i = 0; i < 4; ++i)
        longest = std::max(longest, static_cast<double>(std::hypot(c[(i + 1) % 4].x - c[i].x, c[(i + 1) % 4].y - c[i].y)));
    return longest;
}

TEST_P(PlainCard, IsFoundAndShownOnlyWhereItIs) {
    const CardCase& c = GetParam();
    const Image card = DrawPlainCard(c.cardSeed);
    RandomSceneOptions options;
    options.seed = c.sceneSeed;
    options.condition = c.condition;
    options.frameCount = 60;
    options.minWidthPixels = 80;
    options.maxWidthPixels = 150;
    const RandomScene scene(card, options);
    ImageTracker tracker;
    tracker.ActivateDataset(Dataset::FromPicture("card", card, 0.09f));
    tracker.SetCameraIntrinsics(scene.Intrinsics());
    int inView = 0, recalled = 0;
    for (int f = 0; f < options.frameCount; ++f) {
        SceneTruth truth;
        const Image frame = scene.Render(f, &truth);
        const TargetResult& t = tracker.ProcessFrame(frame).targets[0];
        const double side = LongestSide(truth.corners);
        const double error = test::MeanCornerError(t.corners, truth.corners);
        if (IsShown(t.status)) {
            EXPECT_LT(error, 0.2 * side) << "frame " << f << ": shown at a wrong place, " << TargetStatusName(t.status) << (t.detected ? " detected" : "");
        }
        if (!truth.inView) continue;
        ++inView;
        recalled += IsShown(t.status) && error < 0.08 * side;
    }
    ASSERT_GE(inView, 50);
    EXPECT_GE(recalled * 100, inView * c.minRecallPercent) << recalled << " of " << inView << " frames";
}

// The blurred and the dim card were never found before the tracker looked for bright paper; the over-bright
// one (two fifths of its frame clipped) was lost in a tenth of its frames. The heavily blurred one is still
// lost for a third of its frames.
INSTANTIATE_TEST_SUITE_P(BlurredDimOrOverBright, PlainCard,
                         ::testing::Values(CardCase{"blurred", SceneCondition::Blur, 11, 1, 40},
                                           CardCase{"dim", SceneCondition::Light, 17, 7, 90},
                                           CardCase{"overbright", SceneCondition::Light, 18, 8, 92}),
                         [](const auto& param) { return std::string(param.param.name); });

// Cards and scenes the bench drew. Under heavy blur the flow slid along the cards' smeared edges or found
// nothing to follow, and the tracker found them in 0 to 93 % of their frames; it now fits their outline to
// their edges round the last pose. A card with a triangle and one word holds too few corners to register
// on at all (0 %). Fingers over a card's edge bit into its outline, which the outline search then did not
// take for a quadrilateral (0 and 7 %), and the flow on the moving hand dragged the outline out of shape.
INSTANTIATE_TEST_SUITE_P(SmallBlurredCoveredOrBare, PlainCard,
                         ::testing::Values(CardCase{"blurredFar", SceneCondition::Blur, 594883, 427830156, 95},
                                           CardCase{"blurredNear", SceneCondition::Blur, 16585, 573256616, 97},
                                           CardCase{"blurredSwinging", SceneCondition::Blur, 926718, 83383847, 95},
                                           CardCase{"fingersOnEdge", SceneCondition::Hand, 110914, 828865046, 30},
                                           CardCase{"handOverLogo", SceneCondition::Hand, 503039, 225333394, 55},
                                           CardCase{"triangleAndWord", SceneCondition::Steady, 117139, 585939217, 95}),
                         [](const auto& param) { return std::string(param.param.name); });

// A white card on a pale yellow table in bright light, as bright as the card in grey: it was never found,
// and is now told from the table by its weakest colour channel.
INSTANTIATE_TEST_SUITE_P(WhiteOnAPaleColouredTable, PlainCard,
                         ::testing::Values(CardCase{"whiteOnPaleYellow", SceneCondition::Light, 410989, 86139308, 90}),
                         [](const auto& param) { return std::string(param.param.name); });

// A card the bench drew, found before a hand comes over it from one side until nearly half of it is
// covered. Its flow has too few corners left and the covered side no edge, so the tracker used to give it
// up to the table around it once a quarter of it was covered, and to lose it a second later; it now fits
// the outline to the three sides still seen, in the card's own proportions, and keeps it registered.
TEST(PlainCardUnderAHand, StaysTrackedWhileUpToHalfOfItIsCovered) {
    const Image card = DrawPlainCard(125327);
    RandomSceneOptions options;
    options.seed = 1073284285;
    options.condition = SceneCondition::Hand;
    options.frameCount = 150;
    options.minWidthPixels = 80;
    options.maxWidthPixels = 150;
    const RandomScene scene(card, options);
    ImageTracker tracker;
    tracker.ActivateDataset(Dataset::FromPicture("card", card, 0.09f));
    tracker.SetCameraIntrinsics(scene.Intrinsics());
    int covered = 0, followed = 0;
    double mostCovered = 0;
    bool found = false;
    for (int f = 0; f < 100; ++f) {
        SceneTruth truth;
        const Image frame = scene.Render(f, &truth);
        const TargetResult& t = tracker.ProcessFrame(frame).targets[0];
        const double side = LongestSide(truth.corners);
        const double error = test::MeanCornerError(t.corners, truth.corners);
        if (IsShown(t.status)) {
            EXPECT_LT(error, 0.2 * side) << "frame " << f << ": shown at a wrong place";
        }
        found = found || t.detected;
        if (!found || truth.coveredShare < 0.25) continue;
        ++covered;
        mostCovered = std::max(mostCovered, truth.coveredShare);
        followed += (t.status == TargetStatus::TRACKED || t.status == TargetStatus::LIMITED) && error < 0.08 * side;
    }
    ASSERT_GE(covered, 40);  // the fixture really covers a quarter to half of the card
    ASSERT_GE(mostCovered, 0.45);
    EXPECT_GE(followed * 10, covered * 9) << followed << " of " << covered << " covered frames followed";
}

}  // namespace
}  // namespace globe::ar
