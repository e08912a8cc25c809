// The constellation model and its view: the dressing of every star and line point at any depth (and of
// none of the markers), the sky under the model's turned "Sky", turning the model's camera by drag, the
// picture of the UI language, the narration, and closing with the model.
#include "app/detail/DetailConstellation.h"
#include "tests/detail/DetailFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace globe::app::test {
namespace {

// Also the front part of the paths to the picture and the close button, so those tests depend on
// this exact clone name.
constexpr const char* View = "GUIDetailConstellation(Clone)";

// Makes its picture in memory, 2 by 2 opaque white pixels, and returns the encoded bytes as a
// string so the fixture can write them out like any text file.
std::string Png() {
    Texture t(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) t.SetPixel(x, y, {255, 255, 255, 255});
    auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// Counts the given object itself and then everything below it, matching the whole name, "(Clone)"
// included. Because no depth is left out, an exact count also proves that no extra copy sits
// elsewhere in the tree. The transform must not be null.
int CountNamed(Transform* t, const std::string& name) {
    int n = t->gameObject()->Name() == name ? 1 : 0;
    for (Transform* c : t->Children()) n += CountNamed(c, name);
    return n;
}

// The constructor runs before each test body, so models, tables and pictures are on disk by the
// time a test calls Start. Ori has nested star points but neither a camera nor a "Sky" child; Cas
// has both, for the turning test.
class ConstellationViewTest : public DetailTest {
protected:
    ConstellationViewTest() {
        // S0a sits under S0 so that dressing only the direct children of "Stars" would fall short,
        // and L0 is stretched to 3 along z so a segment can be seen to inherit it.
        WriteResource("BlueprintConstellation/Model_Ori.json", R"({"name": "Model_Ori", "components": [
            {"type": "DetailConstellation", "m_ViewModeType": "Constellation", "TransformStarsParent": "Stars",
             "TransformLinesParent": "Lines"}],
          "children": [
            {"name": "Stars", "children": [{"name": "S0", "children": [{"name": "S0a"}]}, {"name": "S1"}]},
            {"name": "Lines", "children": [{"name": "L0", "transform": {"scale": [1, 1, 3]}}]}]})");
        // As the content build writes them: the model's own camera at the centre of its sky, and the
        // turn of the sky picture to the model's frame.
        WriteResource("BlueprintConstellation/Model_Cas.json", R"({"name": "Model_Cas", "components": [
            {"type": "DetailConstellation", "m_ViewModeType": "Constellation", "TransformStarsParent": "Stars",
             "TransformLinesParent": "Lines"}],
          "children": [
            {"name": "Camera", "layer": "Detail", "components": [{"type": "Camera", "fieldOfView": 40,
             "clearFlags": "SolidColor", "depth": 5, "cullingMask": 256, "rect": [0, 0, 0.6, 1]}]},
            {"name": "Sky", "transform": {"rotation": [-58.5, 19.4, -16.7]}},
            {"name": "Stars", "children": [{"name": "S0", "transform": {"position": [0, 0, 10]}}]},
            {"name": "Lines"}]})");
        // The two tables swap the name columns: the Chinese one puts 猎户座 before Orion, the English
        // one Orion before 猎户座.
        WriteAsset("Text_Constellation_CN.csv", "# Constellations\nOri,猎户座,Orion,冬季夜空中最显眼的星座。\nCas,仙后座,Cassiopeia,W 形的星座。\n");
        WriteAsset("Text_Constellation_EN.csv", "# Constellations\nOri,Orion,猎户座,The brightest constellation of winter.\nCas,Cassiopeia,仙后座,The W of the northern sky.\n");
        // Both languages get identical pixels, so a test has to tell the pictures apart by path.
        content.Write("assets/Texture_Constellation/Ori_cn.png", Png());
        content.Write("assets/Texture_Constellation/Ori_en.png", Png());
    }
    GameObject* Model(const std::string& id = "Ori") const {
        // Looks among the root objects and passes over one already marked for destruction, so a
        // closing model counts as gone; null when none is left.
        for (GameObject* root : Engine::Current()->Roots())
            if (root->Name() == "Model_" + id + "(Clone)" && !root->MarkedForDestruction()) return root;
        return nullptr;
    }
};

TEST_F(ConstellationViewTest, EveryStarAndLinePointAtAnyDepthGetsItsDressingAndTheMarkersNone) {
    Start();
    ASSERT_TRUE(Open("Constellation", "Ori"));
    app->Step(2);
    GameObject* model = Model();
    ASSERT_NE(model, nullptr);
    Transform* t = model->transform();
    // Ori has no "Sky" child, yet one sky is still expected.
    EXPECT_EQ(CountNamed(t, "Constellation_Skybox(Clone)"), 1);
    // Dressing the "Stars" marker as well would give 4.
    EXPECT_EQ(CountNamed(t, "Constellation_StarElement(Clone)"), 3);  // S0, its child S0a, S1
    EXPECT_EQ(CountNamed(t, "Constellation_LineElement(Clone)"), 1);
    // The total alone could hide two dressings on one point and none on another, so each point is
    // checked by its path.
    for (const char* point : {"Stars/S0", "Stars/S0/S0a", "Stars/S1"})
        EXPECT_NE(t->Find(std::string(point) + "/Constellation_StarElement(Clone)"), nullptr) << point;
    // A segment takes its line point's placement: here three units long.
    Transform* segment = t->Find("Lines/L0/Constellation_LineElement(Clone)");
    ASSERT_NE(segment, nullptr);
    // Compared as a ratio, so the segment's own local scale may be anything: L0 contributes the
    // factor 3 and the parents above it 1.
    EXPECT_NEAR(segment->LossyScale().z, 3 * segment->LocalScale().z, 1e-5);
}

TEST_F(ConstellationViewTest, TheSkyTakesTheModelsTurnAndADragTurnsTheCameraOnTheSpot) {
    Start();
    ASSERT_TRUE(Open("Constellation", "Cas"));
    app->Step(2);
    GameObject* model = Model("Cas");
    ASSERT_NE(model, nullptr);
    Transform* sky = model->transform()->Find("Sky/Constellation_Skybox(Clone)");
    ASSERT_NE(sky, nullptr);
    EXPECT_LT(Quaternion::Angle(sky->Rotation(), Quaternion::Euler(-58.5f, 19.4f, -16.7f)), 0.01f);

    Transform* eye = model->GetComponentInChildren<Camera>(true)->transform();
    // Kept as a value from before the first touch; both drags are measured against it.
    const Vector3 place = eye->Position();
    EXPECT_LT(Vector3::Distance(eye->Forward(), Vector3::forward), 1e-4f);  // on the figure at first

    // Sideways: the camera turns about the vertical and stays where it is.
    app->TouchBegin({300, 500});
    // Press, moves and release each get a frame of their own, so the drag arrives as a series of
    // small steps.
    app->Step();
    for (int i = 1; i <= 10; ++i) {
        // Runs from x = 320 to 500 in steps of 20, with y held still.
        app->TouchMove({300 + 20.0f * static_cast<float>(i), 500});
        app->Step();
    }
    app->TouchEnd({500, 500});
    app->Step();
    const Vector3 turned = eye->Forward();
    // Asks only for a clear turn, leaving drag direction and speed open; the y check below shows
    // that no pitch crept in.
    EXPECT_GT(Vector3::Angle(turned, Vector3::forward), 5.0f);
    EXPECT_NEAR(turned.y, 0, 1e-4f);
    EXPECT_LT(Vector3::Distance(eye->Position(), place), 1e-4f);

    // Stroke after stroke upwards: the pitch stops at 80 degrees.
    for (int stroke = 0; stroke < 6; ++stroke) {
        // Every stroke starts again at y = 100 and climbs 30 times 30 to 1000. Six strokes make
        // 5400 units of upward travel, enough to run into the stop.
        app->TouchBegin({300, 100});
        app->Step();
        for (int i = 1; i <= 30; ++i) {
            app->TouchMove({300, 100 + 30.0f * static_cast<float>(i)});
            app->Step();
        }
        app->TouchEnd({300, 1000});
        app->Step();
    }
    // A pitch of 80 degrees leaves 90 - 80 = 10 to the vertical. Measuring against up also fixes
    // the direction: a camera pitched down by 80 would give 170.
    EXPECT_NEAR(Vector3::Angle(eye->Forward(), Vector3::up), 10, 0.05f);
    EXPECT_LT(Vector3::Distance(eye->Position(), place), 1e-4f);
}

TEST_F(ConstellationViewTest, TheViewShowsThePictureOfTheUiLanguageAndNarratesOnce) {
    struct Case {
        const char* locale;
        const char* picture;
        std::vector<std::string> clips;
    };
    WriteClip("AudioClip_Constellation_CN/Ori_cn", 0.4f);
    WriteClip("AudioClip_Constellation_EN/Ori_en", 0.4f);
    // There is no English description clip, which is why the en-US list ends after the two names.
    WriteClip("AudioClip_Constellation_CN/Ori_des_cn", 0.4f);
    for (const Case& c : {Case{"zh-CN", "Texture_Constellation/Ori_cn.png##########",
                               {"AudioClip_Constellation_CN/Ori_cn", "AudioClip_Constellation_EN/Ori_en",
                                "AudioClip_Constellation_CN/Ori_des_cn"}},
                          Case{"en-US", "Texture_Constellation/Ori_en.png##########",
                               {"AudioClip_Constellation_EN/Ori_en", "AudioClip_Constellation_CN/Ori_cn"}}}) {
        SCOPED_TRACE(c.locale);
        Start(c.locale);
        ASSERT_TRUE(Open("Constellation", "Ori"));
        std::vector<std::string> heard;
        // The clips last at most 3 times 0.4 = 1.2 seconds, and the frames run on past that, so a
        // second narration would show up in the list.
        for (int frame = 0; frame < 60; ++frame) {
            app->Step();
            // Looked up anew each frame, since the view or its player may not be there yet.
            GameObject* view = app->Find(View);
            auto* player = view ? view->GetComponent<AudioSource>() : nullptr;
            if (!player) continue;
            // A clip is added only when it differs from the last one heard: playing over many
            // frames it counts once, while going back to an earlier clip would lengthen the list
            // and fail the comparison.
            for (const VoiceInfo& v : player->ActiveVoices())
                if (heard.empty() || heard.back() != v.clip) heard.push_back(v.clip);
        }
        EXPECT_TRUE(app->LogContains(c.picture));
        auto* image = app->Find(std::string(View) + "/Panel/PictureFrame/RawImageConstellation")->GetComponent<RawImage>();
        EXPECT_TRUE(image->texture);
        EXPECT_EQ(heard, c.clips);
    }
}

TEST_F(ConstellationViewTest, CloseRunsTheCallersActionAndTakesTheModelWithItsSky) {
    Start();
    GameObject* bg = AddArCamera();
    // Switched on first, so that finding it off at the end shows that it was turned off in
    // between.
    bg->SetActive(true);
    ASSERT_TRUE(Open("Constellation", "Ori"));
    app->Step(3);
    // Without this, the null check after closing would also pass for a model that never appeared.
    ASSERT_NE(Model(), nullptr);
    ASSERT_TRUE(app->TapObject(std::string(View) + "/ButtonClose"));
    app->Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(View), nullptr);
    EXPECT_EQ(Model(), nullptr);
    // Searched through the app rather than under the model, so a sky left behind on its own would
    // be found too.
    EXPECT_EQ(app->Find("Constellation_Skybox(Clone)"), nullptr);
    EXPECT_FALSE(bg->ActiveSelf());
}

}  // namespace
}  // namespace globe::app::test
