// The eclipses: the lunar eclipse's phase pictures in the UI language at their times, its strip and
// animation, a missing picture that ends the show, and the solar eclipse's captions and effects.
#include "tests/shows/ShowFixture.h"

#include "app/shows/EclipseMoon.h"
#include "app/shows/EclipseSun.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace globe::app::test {
namespace {

// A 2 x 2 picture whose red channel tells its number and green its language.
std::string PictureBytes(int number, bool english) {
    Texture t(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            t.SetPixel(x, y, Color32{static_cast<uint8_t>(number * 20), static_cast<uint8_t>(english ? 200 : 0), 0, 255});
    auto png = t.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

struct Change {
    double at;
    int picture;
};

class EclipseMoonTest : public ShowTest {
protected:
    void WritePictures(int skip = -1) {
        for (const char* lang : {"CN", "EN"})
            for (int n = 0; n <= 10; ++n)
                if (n != skip)
                    WriteAsset("Texture_Language/yshi" + std::to_string(n) + "_" + lang + ".png", PictureBytes(n, lang[0] == 'E'));
    }

    // The eclipse's model: the phase strip and effects hidden, the moon's material and animator.
    EclipseMoon* Build() {
        GameObject* model = Part("Model_LunarEclipse");
        eclipse = model->AddComponent<EclipseMoon>();
        eclipse->Effects = Part("Effects", model, false);
        strip = Part("MoonState", model, false);
        eclipse->MoonState = strip;
        eclipse->anim = AnimatorWith(Part("Earth", model), {"pose"});
        material = std::make_shared<Material>();
        eclipse->MaterialMoon = material;
        RestartClock();
        return eclipse;
    }

    // The picture the material shows: its number and whether it is the English one; -1 for none.
    std::pair<int, bool> Shown() const {
        if (!material->mainTexture || material->mainTexture->Width() != 2) return {-1, false};
        const Color32 c = material->mainTexture->GetPixel(0, 0);
        return {c.r / 20, c.g == 200};
    }

    EclipseMoon* eclipse = nullptr;
    GameObject* strip = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(EclipseMoonTest, ThePhasesChangeAtTheirTimesInTheUiLanguageWithTheStripShownFromTenToThirtySixSeconds) {
    for (const char* locale : {"en-US", "zh-CN"}) {
        SCOPED_TRACE(locale);
        const bool english = locale[0] == 'e';
        WritePictures();
        Start(locale);
        Build();
        std::vector<Change> changes;
        double stripShown = -1, stripHidden = -1, posed = -1;
        int lastPicture = -1, wrongLanguage = 0;
        Watch(40, [&] {
            const auto [picture, isEnglish] = Shown();
            if (picture >= 0 && isEnglish != english) ++wrongLanguage;
            if (picture != lastPicture) changes.push_back({Now(), picture});
            lastPicture = picture;
            if (stripShown < 0 && strip->ActiveSelf()) stripShown = Now();
            if (stripShown >= 0 && stripHidden < 0 && !strip->ActiveSelf()) stripHidden = Now();
            if (posed < 0 && eclipse->anim->GetBool("pose")) posed = Now();
        });
        EXPECT_EQ(wrongLanguage, 0);
        EXPECT_NEAR(stripShown, 10, 0.2);
        EXPECT_NEAR(posed, 12, 0.2);
        // Each picture's first load takes a few frames and delays the rest of the show; the eleven loads
        // together stay well under a second. The second uses of pictures 1 and 0 cost nothing.
        const auto late = [](int loads) { return 0.15 * loads + 0.1; };
        EXPECT_GE(stripHidden, 36);
        EXPECT_LE(stripHidden, 36 + late(11));
        const std::vector<Change> expected = {{0, 0},  {12, 1}, {17, 2}, {18, 3}, {19, 4},  {20, 5}, {21, 6},
                                              {26, 7}, {27, 8}, {28, 9}, {29, 10}, {30, 1}, {35, 0}};
        ASSERT_EQ(changes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const int loads = std::min(static_cast<int>(i) + 1, 11);
            EXPECT_EQ(changes[i].picture, expected[i].picture);
            EXPECT_GE(changes[i].at, expected[i].at);
            EXPECT_LE(changes[i].at, expected[i].at + late(loads));
        }
    }
}

TEST_F(EclipseMoonTest, AMissingPictureShowsBlankAndTheShowGoesOn) {
    WritePictures(5);
    Start();
    Build();
    std::vector<int> seen;
    Watch(40, [&] {
        if (const int picture = Shown().first; seen.empty() || seen.back() != picture) seen.push_back(picture);
    });
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, 2, 3, 4, -1, 6, 7, 8, 9, 10, 1, 0}));  // -1: blank (and before the first)
    ASSERT_NE(material->mainTexture, nullptr);
    EXPECT_FALSE(strip->ActiveSelf());  // hidden at the end, as always
}

TEST_F(ShowTest, TheSolarEclipseNamesItsShadowsInTheUiLanguageAndShowsItsEffectsAfterTenSeconds) {
    struct Case {
        const char* locale;
        const char* penumbra;
        const char* umbra;
    };
    for (const Case& c : {Case{"zh-CN", "半影", "本影"}, Case{"en-US", "penumbra", "umbra"}}) {
        SCOPED_TRACE(c.locale);
        Start(c.locale);
        GameObject* model = Part("Model_SolarEclipse");
        auto* sun = model->AddComponent<EclipseSun>();
        GameObject* effects = Part("Effects", model, false);
        sun->Effects = effects;
        sun->SolidText1 = Part("Text1", model)->AddComponent<TextMesh>();
        sun->SolidText2 = Part("Text2", model)->AddComponent<TextMesh>();
        RestartClock();
        app->Step();
        EXPECT_EQ(sun->SolidText1->text(), c.penumbra);
        EXPECT_EQ(sun->SolidText2->text(), c.umbra);
        AdvanceTo(9.9);
        EXPECT_FALSE(effects->ActiveSelf());
        AdvanceTo(10.1);
        EXPECT_TRUE(effects->ActiveSelf());
    }
}

}  // namespace
}  // namespace globe::app::test
