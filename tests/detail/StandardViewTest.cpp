// The standard view as the user meets it: filled in both languages, the narration list in order with the
// skipped clips logged, replay, camera mode with a photo, and closing with the caller's action first.
#include "app/content/language/Language.h"
#include "app/detail/DetailCamera.h"
#include "app/shell/GUITakePhoto.h"
#include "tests/detail/DetailFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <cstdlib>

namespace globe::app::test {
namespace {

constexpr const char* View = "GUIDetailStandard(Clone)";

// Full path of an object inside the view.
std::string At(const std::string& path) { return std::string(View) + "/" + path; }

TEST_F(DetailTest, TheViewShowsTheRowInTheUiLanguageWithItsCaptions) {
    struct Case {
        const char* locale;
        const char* name;
        const char* nonlocal;
        const char* content;
        const char* title;
        const char* photo;
    };
    // The two names change places with the language, while the title says which language the
    // second name is in: under zh-CN it reads 英文, "English", and under en-US "Chinese".
    for (const Case& c : {Case{"zh-CN", "珠穆朗玛峰", "Mount Everest", "世界最高峰。", "英文", "拍照"},
                          Case{"en-US", "Mount Everest", "珠穆朗玛峰", "The highest mountain.", "Chinese", "Photograph"}}) {
        SCOPED_TRACE(c.locale);
        Start(c.locale);
        ASSERT_TRUE(Open("Terrain", "Everest"));
        app->Step(3);
        EXPECT_EQ(TextOf(At("PanelContent/TextName")), c.name);
        EXPECT_EQ(TextOf(At("PanelContent/TextNonlocalName")), c.nonlocal);
        EXPECT_EQ(TextOf(At("PanelContent/TextContent")), c.content);
        EXPECT_EQ(TextOf(At("PanelContent/TextNameTitle")), c.title);
        EXPECT_EQ(TextOf(At("PanelCamera/ButtonPhoto/Ring/TextNamePhoto")), c.photo);
        // The view opens in content mode, with the camera panel present but switched off.
        EXPECT_TRUE(app->Find(At("PanelContent"))->ActiveSelf());
        EXPECT_FALSE(app->Find(At("PanelCamera"))->ActiveSelf());
    }
}

// The list has four places: 0 the yell, 1 the local name, 2 the other language's name, 3 the
// description. With clips for 1 and 3 only, those two play in that order and the log names 0 and
// 2.
TEST_F(DetailTest, TheNarrationPlaysThePresentClipsInOrderAndLogsTheMissingOnes) {
    WriteClip("AudioClip_Terrain_CN/Everest_cn", 1.0f);
    WriteClip("AudioClip_Terrain_CN/Everest_des_cn", 2.0f);
    Start();
    ASSERT_TRUE(Open("Terrain", "Everest"));
    std::vector<std::string> heard;
    for (int frame = 0; frame < 100; ++frame) {
        app->Step();
        const std::string clip = ClipOf(app->Find(View));
        // Samples the player once a frame and notes a clip only when it differs from the last one
        // noted. Silent gaps are skipped, but a clip that came back after another would be listed
        // again.
        if (!clip.empty() && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"AudioClip_Terrain_CN/Everest_cn", "AudioClip_Terrain_CN/Everest_des_cn"}));
    EXPECT_TRUE(app->LogContains("0***********Everest"));
    EXPECT_TRUE(app->LogContains("2***********Everest"));
    EXPECT_FALSE(app->LogContains("1***********Everest"));
    EXPECT_FALSE(app->LogContains("3***********Everest"));
}

TEST_F(DetailTest, ReplayInTheLastClipRestartsTheListAndTheModelPose) {
    // Three clips of 0.5 s put the start of the description at 1.5 s, so the 2 s wait below lands
    // inside its 3 s, with the model's pose running for more than 1.5 s.
    WriteClip("AudioClip_Yell/Everest_yell", 0.5f);
    WriteClip("AudioClip_Terrain_CN/Everest_cn", 0.5f);
    WriteClip("AudioClip_Terrain_EN/Everest_en", 0.5f);
    WriteClip("AudioClip_Terrain_CN/Everest_des_cn", 3.0f);
    Start();
    ASSERT_TRUE(Open("Terrain", "Everest"));
    app->Step(2);
    auto* animator = app->Find("Model_Everest(Clone)")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "pose");
    app->Advance(2.0f);
    ASSERT_EQ(ClipOf(app->Find(View)), "AudioClip_Terrain_CN/Everest_des_cn");
    EXPECT_GT(animator->StateTime(), 1.5f);

    ASSERT_TRUE(app->TapObject(At("PanelContent/ButtonLocal")));
    // Checked before another frame: the tap itself must bring back the first clip and the start of
    // the pose, not wait for the description to end.
    EXPECT_EQ(ClipOf(app->Find(View)), "AudioClip_Yell/Everest_yell");
    EXPECT_LT(animator->StateTime(), 0.2f);
    std::vector<std::string> heard;
    for (int frame = 0; frame < 120; ++frame) {
        app->Step();
        const std::string clip = ClipOf(app->Find(View));
        if (!clip.empty() && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
    }
    // The whole list once more from its start, and nothing of the interrupted run after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"AudioClip_Yell/Everest_yell", "AudioClip_Terrain_CN/Everest_cn",
                                                "AudioClip_Terrain_EN/Everest_en", "AudioClip_Terrain_CN/Everest_des_cn"}));
}

TEST_F(DetailTest, CloseRunsTheCallersActionBeforeReleasingTheModelRigAndBackground) {
    Start();
    GameObject* bg = AddArCamera();
    bool rigAtClose = false, modelAtClose = false, bgAtClose = false;
    // TryCreate takes only the id, so the category is set first. The view is created directly here
    // because the test needs its own closing action instead of the fixture's.
    DataDefine::SortTemp = "Terrain";
    ASSERT_TRUE(GUIDetail::TryCreate("Everest", [&] {
        // Destruction is deferred, so an object already given up can still be found. The mark is
        // tested too, which makes these flags true only if the release had not begun when the
        // action ran.
        rigAtClose = DetailCamera::sole.Get() && !DetailCamera::sole->gameObject()->MarkedForDestruction();
        GameObject* model = GameObject::Find("Model_Everest(Clone)");
        modelAtClose = model && !model->MarkedForDestruction();
        bgAtClose = bg->ActiveSelf();
    }));
    app->Step(3);
    EXPECT_TRUE(bg->ActiveSelf());  // content mode covers the camera picture
    ASSERT_TRUE(app->TapObject(At("ButtonClose")));
    EXPECT_TRUE(rigAtClose);
    EXPECT_TRUE(modelAtClose);
    EXPECT_TRUE(bgAtClose);
    // On inside the action and off after the tap: the background is released after the caller has
    // had its turn.
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_EQ(app->Find(View), nullptr);
    EXPECT_EQ(app->Find("Model_Everest(Clone)"), nullptr);
    EXPECT_EQ(DetailCamera::sole.Get(), nullptr);
}

// Points the user's pictures folder at a temporary directory, so that photos taken by the test
// stay out of the real one. The directory is a member and thus exists before SetUp reads its path;
// the variable is removed again in TearDown, since the environment is shared by the whole process.
class StandardPhotoTest : public DetailTest {
protected:
    void SetUp() override { setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }
    globe::test::TempDir pictures{"globe-pictures"};
};

TEST_F(StandardPhotoTest, CameraModeShowsTheLivePictureAndThePhotoGivesTheCanvasBack) {
    Start();
    GameObject* bg = AddArCamera();
    ASSERT_TRUE(Open("Terrain", "Everest"));
    app->Step(3);
    ASSERT_TRUE(app->TapObject(At("PanelContent/ButtonOpenCamera")));
    EXPECT_FALSE(app->Find(At("PanelContent"))->ActiveSelf());
    EXPECT_TRUE(app->Find(At("PanelCamera"))->ActiveSelf());
    // The background covers the camera picture, and GoLand belongs to the model scene, so both
    // must be off before the live picture can show.
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_FALSE(DetailCamera::sole->GoLand->ActiveSelf());

    auto* canvas = app->Find(View)->GetComponent<Canvas>();
    ASSERT_TRUE(app->TapObject(At("PanelCamera/ButtonPhoto")));
    // Already off when the tap returns, before the picture is taken.
    EXPECT_FALSE(canvas->Enabled());  // no controls in the picture
    EXPECT_NE(GUITakePhoto::instance.Get(), nullptr);
    // The canvas comes back without another tap. The wait is bounded, so a canvas that stays off
    // fails the test instead of hanging it.
    EXPECT_TRUE(app->StepUntil([&] { return canvas->Enabled(); }, 20));
    app->Advance(2.5f);
    // The photo screen goes away by itself too, and its going must not disturb the canvas that was
    // given back.
    EXPECT_EQ(GUITakePhoto::instance.Get(), nullptr);
    EXPECT_TRUE(canvas->Enabled());

    // Returning to the model undoes the four switches checked after entering camera mode.
    ASSERT_TRUE(app->TapObject(At("PanelCamera/ButtonOpenModel")));
    EXPECT_TRUE(app->Find(At("PanelContent"))->ActiveSelf());
    EXPECT_FALSE(app->Find(At("PanelCamera"))->ActiveSelf());
    EXPECT_TRUE(bg->ActiveSelf());
    EXPECT_TRUE(DetailCamera::sole->GoLand->ActiveSelf());
}

}  // namespace
}  // namespace globe::app::test
