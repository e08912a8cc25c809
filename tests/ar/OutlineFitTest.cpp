// Fitting a card's outline to its edges, on frames of the bench's random family: blurred by the camera's
// motion and defocus, with a guess several pixels off; on the bare table; and with a hand over the card.
#include "ArFixtures.h"

#include "ar/RandomScene.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/OutlineFit.h"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace globe::ar {
namespace {

struct Counts {
    int tried = 0, fitted = 0, misplaced = 0;
    double errorSum = 0;  // mean corner error summed over the fitted frames
};

// Every frame where the card lies wholly in the frame, the truth moved by `offset` and turned by
// `turnDegrees` about the card's centre stands for where the tracker expected it.
Counts FitSequence(SceneCondition condition, unsigned cardSeed, unsigned sceneSeed, cv::Point2f offset,
                   double turnDegrees) {
    const Image card = DrawPlainCard(cardSeed);
    RandomSceneOptions options;
    options.seed = sceneSeed;
    options.condition = condition;
    options.frameCount = 40;
    options.minWidthPixels = 80;
    options.maxWidthPixels = 150;
    const RandomScene scene(condition == SceneCondition::Absent ? Image{} : card, options);
    // The same camera path over the card, for the outline where the card would be on the bare table.
    RandomSceneOptions withCard = options;
    withCard.condition = condition == SceneCondition::Absent ? SceneCondition::Steady : condition;
    const RandomScene truthScene(card, withCard);
    Counts counts;
    for (int f = 0; f < options.frameCount; ++f) {
        SceneTruth truth;
        const Image frame = scene.Render(f, condition == SceneCondition::Absent ? nullptr : &truth);
        if (condition == SceneCondition::Absent) truthScene.Render(f, &truth);
        if (truth.visibleShare < 1) continue;
        Quad exact, guess;
        cv::Point2f centre(0, 0);
        for (std::size_t c = 0; c < 4; ++c) {
            exact[c] = {truth.corners[c].x, truth.corners[c].y};
            centre += exact[c] * 0.25f;
        }
        const double a = turnDegrees * CV_PI / 180;
        for (std::size_t c = 0; c < 4; ++c) {
            const cv::Point2f d = exact[c] - centre;
            guess[c] = centre + offset + cv::Point2f(static_cast<float>(d.x * std::cos(a) - d.y * std::sin(a)),
                                                     static_cast<float>(d.x * std::sin(a) + d.y * std::cos(a)));
        }
        cv::Mat gray;
        cv::cvtColor(WrapImage(frame), gray, cv::COLOR_BGR2GRAY);
        Quad fitted;
        ++counts.tried;
        if (!FitOutline(gray, guess, 10, fitted)) continue;
        ++counts.fitted;
        double error = 0;
        for (std::size_t c = 0; c < 4; ++c) error += cv::norm(fitted[c] - exact[c]) / 4;
        counts.errorSum += error;
        counts.misplaced += error > 3.0;
    }
    return counts;
}

// Defocus, a motion blur of up to a frame's motion and strong noise smear the card's edges into ramps
// several pixels wide; its printed frame, logo and words lie a few pixels inside them.
TEST(OutlineFit, PutsABlurredCardsOutlineOnItsEdgesFromAGuessPixelsOff) {
    for (const unsigned seed : {594883u, 16585u}) {
        const Counts c = FitSequence(SceneCondition::Blur, seed, seed + 1, {5.0f, -4.0f}, 3.0);
        ASSERT_GE(c.tried, 20) << "card " << seed;
        EXPECT_GE(c.fitted * 2, c.tried) << "card " << seed << ": " << c.fitted << " of " << c.tried;
        EXPECT_LT(c.errorSum, 1.5 * c.fitted) << "card " << seed;
        EXPECT_LE(c.misplaced * 10, c.fitted) << "card " << seed;
    }
}

TEST(OutlineFit, FindsNoCardOnTheBareTable) {
    const Counts c = FitSequence(SceneCondition::Absent, 594883u, 594884u, {2.0f, 1.0f}, 0.0);
    ASSERT_GE(c.tried, 20);
    EXPECT_EQ(c.fitted, 0);
}

TEST(OutlineFit, NeverPutsTheOutlineOnAHandOverTheCard) {
    const Counts c = FitSequence(SceneCondition::Hand, 110914u, 828865046u, {4.0f, 3.0f}, 2.0);
    ASSERT_GE(c.tried, 20);
    EXPECT_EQ(c.misplaced, 0) << c.fitted << " fitted of " << c.tried;
}

}  // namespace
}  // namespace globe::ar
