// The image-text view, the plain view for an item without a model: the description's size by the UI
// language, and the replay button that restarts the narration list from its first clip, and plays
// nothing while the view is still filling.
#include "app/detail/GUIDetailImageText.h"
#include "tests/detail/DetailFixture.h"

namespace globe::app::test {
namespace {

constexpr const char* View = "GUIDetailImageText(Clone)";

class ImageTextViewTest : public DetailTest {
protected:
    ImageTextViewTest() {
        WriteClip("AudioClip_Terrain_CN/Sahara_cn", 1);
        WriteClip("AudioClip_Terrain_EN/Sahara_en", 1);
        WriteClip("AudioClip_Terrain_CN/Sahara_des_cn", 3);
    }
    std::string Playing() const { return ClipOf(app->Find(View)); }
    float PlayedFor() const { return app->Find(View)->GetComponent<AudioSource>()->Time(); }
    void Replay() { ASSERT_TRUE(app->TapObject(std::string(View) + "/Panel/ButtonPlayAudio")); }
};

TEST_F(ImageTextViewTest, TheDescriptionIsSetLargerInChineseThanInEnglish) {
    for (auto [locale, size] : {std::pair{"zh-CN", 50.0f}, {"en-US", 45.0f}}) {
        SCOPED_TRACE(locale);
        Start(locale);
        ASSERT_TRUE(Open("Terrain", "Sahara"));
        app->Step(4);
        auto* content = app->Find(std::string(View) + "/Panel/TextContent")->GetComponent<Text>();
        EXPECT_EQ(content->text(),
                  std::string(locale) == "en-US" ? "The largest hot desert." : "世界最大的热带沙漠。");
        EXPECT_EQ(content->fontSize, size);
    }
}

TEST_F(ImageTextViewTest, AReplayInTheDescriptionStartsTheListAgainFromTheFirstName) {
    Start();
    ASSERT_TRUE(Open("Terrain", "Sahara"));
    app->Step(4);
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_cn");
    app->Advance(3);  // into the description
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_des_cn");
    Replay();
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_cn");
    EXPECT_LT(PlayedFor(), 0.2f);
    app->Advance(1.2f);
    EXPECT_EQ(Playing(), "AudioClip_Terrain_EN/Sahara_en");  // the list goes on, the old one does not resume
    app->Advance(1.2f);
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_des_cn");
    EXPECT_LT(PlayedFor(), 0.5f);

    // Halfway through the first name: the replaced list must not move on to the second name when its own
    // wait for the first one ends.
    Replay();
    app->Advance(0.5f);
    Replay();
    app->Advance(0.7f);
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_cn");
}

TEST_F(ImageTextViewTest, AReplayBeforeTheViewHasFilledPlaysNothingAndTheFillStillNarratesOnce) {
    Start();
    ASSERT_TRUE(Open("Terrain", "Sahara"));
    // Pressed at once, in the frame the view opened: the row is not in yet.
    auto* view = app->Find(View)->GetComponent<GUIDetailImageText>();
    view->ButtonPlayAudio->Press();
    app->Step();
    EXPECT_EQ(Playing(), "");
    app->Step(4);
    EXPECT_EQ(Playing(), "AudioClip_Terrain_CN/Sahara_cn");
    EXPECT_LT(PlayedFor(), 0.3f);
}

}  // namespace
}  // namespace globe::app::test
