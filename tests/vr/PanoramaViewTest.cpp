// The panorama view: the picture on the sphere around the viewpoint (seen from inside the right way
// round), the narration, the two modes and their switch, and a view closed early or without a row.
#include "tests/vr/PanoramaFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

#include <cmath>
#include <limits>
#include <optional>

namespace globe::app::test {
namespace {

// The texture coordinates of the panorama sphere seen at a screen point of its content's camera.
std::optional<Vector2> PanoramaUvAt(DetailGoVR* content, Vector2 screen) {
    MeshRenderer* renderer = content->MeshRendererVRContent.Get();
    const auto& mesh = renderer->GetComponent<MeshFilter>()->SharedMesh();
    Transform* sphere = renderer->transform();
    Camera* eye = content->m_GyroController->GetComponent<Camera>();
    const Ray ray = eye->ScreenPointToRay(screen);
    const Vector3 o = sphere->InverseTransformPoint(ray.origin);
    const Vector3 d = sphere->WorldToLocalMatrix().MultiplyVector(ray.direction);
    float nearest = std::numeric_limits<float>::max();
    std::optional<Vector2> uv;
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const auto a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        const Vector3 e1 = mesh->vertices[b] - mesh->vertices[a], e2 = mesh->vertices[c] - mesh->vertices[a];
        const Vector3 p = Vector3::Cross(d, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-9f) continue;
        const Vector3 s = o - mesh->vertices[a];
        const float u = Vector3::Dot(s, p) / det;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(d, q) / det;
        const float t = Vector3::Dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || t <= 0 || t >= nearest) continue;
        nearest = t;
        uv = mesh->uv[a] * (1 - u - v) + mesh->uv[b] * u + mesh->uv[c] * v;
    }
    return uv;
}

TEST_F(PanoramaTest, ThePictureGoesOnTheViewsOwnSphereMaterialAndAMissingOneShowsTheBlankPicture) {
    struct Case {
        const char* id;
        int width, height;  // Desert has its picture; Ocean's is missing
    };
    Start();
    for (const Case& c : {Case{"Desert", 8, 4}, Case{"Ocean", 10, 10}}) {
        SCOPED_TRACE(c.id);
        OpenPanorama(c.id);
        ASSERT_NE(Content(), nullptr);
        const auto& material = Content()->MeshRendererVRContent->material;
        ASSERT_TRUE(material && material->mainTexture);
        EXPECT_EQ(material->mainTexture->Width(), c.width);
        EXPECT_EQ(material->mainTexture->Height(), c.height);
        EXPECT_EQ(Resources::Load<Material>("Materials/Panorama")->mainTexture, nullptr);  // the template's is shared
        ASSERT_TRUE(app->TapObject(std::string(PanoramaView) + "/ButtonClose"));
        app->Step();
    }
    EXPECT_EQ(closed, 2);
}

TEST_F(PanoramaTest, FromInsideThePictureReadsTheRightWayRoundWithItsCentreAhead) {
    Start();
    OpenPanorama("Desert");  // without a gyroscope: touch mode, level, straight ahead
    DetailGoVR* content = Content();
    const Vector2 screen = app->Backend().ScreenSize();
    const Vector2 centre = screen * 0.5f;
    auto at = [&](Vector2 p) {
        auto uv = PanoramaUvAt(content, p);
        EXPECT_TRUE(uv.has_value());
        return uv.value_or(Vector2{-1, -1});
    };
    EXPECT_NEAR(at(centre).x, 0.5f, 0.01f);
    EXPECT_NEAR(at(centre).y, 0.5f, 0.01f);
    // Not mirrored: the picture's right is on the right, its top (north) above.
    EXPECT_GT(at(centre + Vector2{screen.x * 0.3f, 0}).x, at(centre).x + 0.02f);
    EXPECT_GT(at(centre + Vector2{0, screen.y * 0.3f}).y, at(centre).y + 0.02f);
    // Turned a quarter to the left, the view centres on the picture's left quarter.
    content->m_RotateAxisXYZ->axisValue = -90;
    app->Step();
    EXPECT_NEAR(at(centre).x, 0.25f, 0.01f);
}

TEST_F(PanoramaTest, TheNarrationIsTheNameThenTheDescriptionInTheUiLanguageMissingClipsSkipped) {
    Clip("AudioClip_VR_CN/Desert_cn", 0.5f);
    Clip("AudioClip_VR_CN/Desert_des_cn", 0.5f);
    Clip("AudioClip_VR_EN/Desert_en", 0.5f);
    Clip("AudioClip_VR_EN/Desert_des_en", 0.5f);
    Clip("AudioClip_VR_CN/Ocean_des_cn", 0.5f);
    struct Case {
        const char* locale;
        const char* id;
        const char* title;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{"zh-CN", "Desert", "沙漠", {"AudioClip_VR_CN/Desert_cn", "AudioClip_VR_CN/Desert_des_cn"}},
          Case{"en-US", "Desert", "Desert", {"AudioClip_VR_EN/Desert_en", "AudioClip_VR_EN/Desert_des_en"}},
          Case{"zh-CN", "Ocean", "海洋", {"AudioClip_VR_CN/Ocean_des_cn"}},  // only the description exists
          Case{"zh-CN", "Polar", "极地冰原", {}}}) {                          // neither exists
        SCOPED_TRACE(std::string(c.locale) + " " + c.id);
        Start(c.locale);
        DataDefine::SortTemp = "VR";
        ASSERT_TRUE(GUIDetail::TryCreate(c.id, [] {}));
        EXPECT_EQ(Heard(PanoramaView, 50), c.heard);  // each once, nothing repeats
        EXPECT_EQ(Title(), c.title);
    }
}

TEST_F(PanoramaTest, APanoramaOpensInGyroscopeModeAndTheSwitchGoesToTouchModeAndBack) {
    Start();
    app->SetAttitude(Quaternion::identity);  // a phone with a gyroscope
    OpenPanorama("Desert");
    GUIDetailVR* view = View();
    DetailGoVR* content = Content();
    ASSERT_TRUE(view && content);
    ASSERT_TRUE(view->SpriteOn && view->SpriteOff && view->SpriteOn != view->SpriteOff);
    Transform* eye = content->m_GyroController->transform();
    Transform* rig = content->m_RotateAxisXYZ->transform();
    const std::string toggle = std::string(PanoramaView) + "/ButtonChange";
    auto expectGyroscopeMode = [&] {
        EXPECT_TRUE(view->gyro);
        EXPECT_EQ(view->m_Image->sprite, view->SpriteOn);
        EXPECT_TRUE(content->m_GyroController->gyroEnabled);
        EXPECT_FALSE(content->m_RotateAxisXYZ->Enabled());
        EXPECT_EQ(content->m_RotateAxisXYZ->axisValue, 0);
        EXPECT_LT(Quaternion::Angle(rig->LocalRotation(), Quaternion::identity), 0.01f);
    };
    // A sideways drag away from the buttons, one finger; the rig's turn afterwards.
    auto drag = [&] {
        const Vector2 screen = app->Backend().ScreenSize();
        Vector2 at{screen.x * 0.3f, screen.y * 0.5f};
        app->TouchBegin(at);
        app->Step();
        for (int i = 0; i < 5; ++i) {
            at += Vector2{40, 0};
            app->TouchMove(at);
            app->Step();
        }
        app->TouchEnd(at);
        app->Step();
        return Quaternion::Angle(rig->LocalRotation(), Quaternion::identity);
    };

    expectGyroscopeMode();
    // The viewpoint follows the phone, and a drag does not turn the rig.
    const Quaternion before = eye->LocalRotation();
    app->SetAttitude(Quaternion::Euler(60, 40, 0));
    app->Step(30);
    EXPECT_GT(Quaternion::Angle(eye->LocalRotation(), before), 20);
    EXPECT_LT(drag(), 0.01f);

    ASSERT_TRUE(app->TapObject(toggle));
    app->Step();
    EXPECT_FALSE(view->gyro);
    EXPECT_EQ(view->m_Image->sprite, view->SpriteOff);
    EXPECT_FALSE(content->m_GyroController->gyroEnabled);
    EXPECT_TRUE(content->m_RotateAxisXYZ->Enabled());
    EXPECT_NEAR(eye->LocalEulerAngles().x, 0, 0.01f);  // levelled, the heading kept
    EXPECT_NEAR(eye->LocalEulerAngles().z, 0, 0.01f);
    // The phone no longer turns the view; a finger does.
    const Quaternion held = eye->LocalRotation();
    app->SetAttitude(Quaternion::Euler(10, -70, 0));
    app->Step(10);
    EXPECT_LT(Quaternion::Angle(eye->LocalRotation(), held), 0.01f);
    EXPECT_GT(drag(), 5);
    EXPECT_NE(content->m_RotateAxisXYZ->axisValue, 0);

    ASSERT_TRUE(app->TapObject(toggle));
    app->Step();
    expectGyroscopeMode();  // the drag angle reset
}

TEST_F(PanoramaTest, WithoutAGyroscopeAPanoramaOpensInTouchModeFacingTheHorizon) {
    Start();
    ASSERT_FALSE(Input::GyroAvailable());
    OpenPanorama("Desert");
    GUIDetailVR* view = View();
    DetailGoVR* content = Content();
    ASSERT_TRUE(view && content);
    EXPECT_FALSE(view->gyro);
    EXPECT_EQ(view->m_Image->sprite, view->SpriteOff);
    EXPECT_FALSE(content->m_GyroController->gyroEnabled);
    EXPECT_TRUE(content->m_RotateAxisXYZ->Enabled());
    const Vector3 ahead = content->m_GyroController->transform()->Forward();
    EXPECT_NEAR(ahead.y, 0, 1e-3);  // level, neither floor nor sky
    // The first press of the switch asks for the gyroscope.
    ASSERT_TRUE(app->TapObject(std::string(PanoramaView) + "/ButtonChange"));
    app->Step();
    EXPECT_TRUE(view->gyro);
    EXPECT_EQ(view->m_Image->sprite, view->SpriteOn);
}

TEST_F(PanoramaTest, WithoutARowTheTitleKeepsTheTemplateTextNothingPlaysAndNoModeIsSwitchedOn) {
    Clip("AudioClip_VR_CN/Atlantis_cn", 0.5f);
    Start();
    DataDefine::SortTemp = "VR";
    ASSERT_TRUE(GUIDetail::TryCreate("Atlantis", [this] { ++closed; }));
    EXPECT_TRUE(Heard(PanoramaView, 20).empty());
    EXPECT_EQ(Title(), "");
    GUIDetailVR* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gyro);
    EXPECT_NE(view->m_Image->sprite, view->SpriteOn);
    EXPECT_FALSE(Content()->m_GyroController->gyroEnabled);
    EXPECT_TRUE(Content()->m_RotateAxisXYZ->Enabled());  // as the template sets it
    EXPECT_FALSE(Input::GyroEnabled());
    ASSERT_TRUE(app->TapObject(std::string(PanoramaView) + "/ButtonClose"));
    app->Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(PanoramaView), nullptr);
    EXPECT_EQ(app->Find(PanoramaContent), nullptr);
}

TEST_F(PanoramaTest, AViewClosedBeforeItsRowAndPictureLoadWritesAndStartsNothing) {
    Clip("AudioClip_VR_CN/Desert_cn", 0.5f);
    Start();
    DataDefine::SortTemp = "VR";
    ASSERT_TRUE(GUIDetail::TryCreate("Desert", [this] { ++closed; }));
    View()->ButtonClose->Press();  // in the frame it opened, before anything has loaded
    app->Step(10);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(app->Find(PanoramaView), nullptr);
    EXPECT_EQ(app->Find(PanoramaContent), nullptr);
    EXPECT_EQ(DetailGoVR::instance.Get(), nullptr);
    EXPECT_EQ(Resources::Load<Material>("Materials/Panorama")->mainTexture, nullptr);
    EXPECT_FALSE(Input::GyroEnabled());  // no gyroscope mode switched on for a closed view
    EXPECT_FALSE(GUIDetail::IsOpen());
}

}  // namespace
}  // namespace globe::app::test
