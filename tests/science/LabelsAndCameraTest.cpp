// Labels on a lesson model's marked parts, the element panel they open, and the lesson camera's
// gestures and clock hands.
#include "ScienceFixture.h"

#include "app/science/ClockPointer.h"
#include "app/science/CreateNameUI.h"
#include "app/science/UILessonSecondaryMenu.h"
#include "app/science/UIPointerName.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RectTransform.h"

namespace globe::app::test {
namespace {

std::vector<UIPointerName*> Labels() {
    std::vector<UIPointerName*> out;
    for (GameObject* o = GameObject::FindIncludingHidden("UIPointerName(Clone)"); o;) {
        out.push_back(o->GetComponent<UIPointerName>());
        o->SetName("seen");  // find the next one
        o = GameObject::FindIncludingHidden("UIPointerName(Clone)");
    }
    for (UIPointerName* l : out) l->gameObject()->SetName("UIPointerName(Clone)");
    return out;
}

TEST_F(ScienceTest, EachMarkedPartGetsALabelThatLeansAwayFromTheModelCentreAndFlipsWhenTheModelTurns) {
    Start();
    Open("Two");
    app->Step(2);
    std::vector<UIPointerName*> labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    UIPointerName* root = nullptr;  // 根, the marker at x = -0.05: right of the centre as the camera sees it
    for (UIPointerName* l : labels)
        if (l->TextName->text() == "根") root = l;
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->RectTransformName->AnchoredPosition().x, 320);
    EXPECT_FLOAT_EQ(root->TransformLine->LocalScale().x, 1);
    // Each label sits on its marker's screen point.
    GameObject* marker = app->Find("Root/Two_0(Clone)/Model/Marker_0");
    ASSERT_NE(marker, nullptr);
    const Vector3 expected = UILesson::WorldToUIPoint(marker->transform()->Position());
    EXPECT_NEAR(root->m_RectTransform->AnchoredPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(root->m_RectTransform->AnchoredPosition().y, expected.y, 0.01f);
    EXPECT_GT(expected.x, 0);
    // The markers themselves are not drawn.
    EXPECT_FALSE(marker->GetComponent<MeshRenderer>()->Enabled());

    Lesson()->ClassesModel->transform()->Rotate({0, 180, 0});
    app->Advance(0.55f);
    EXPECT_FLOAT_EQ(root->RectTransformName->AnchoredPosition().x, -320);
    EXPECT_LT(root->TransformLine->LocalScale().x, 0);  // mirrored (and slanted up or down clear of the text panel)
}

// The name box as it stands on screen, and a part's or panel's box, overlap.
bool Overlap(const RectTransform& a, Vector2 low, Vector2 high) {
    Vector3 c[4];
    a.GetWorldCorners(c);
    return c[0].x < high.x && low.x < c[2].x && c[0].y < high.y && low.y < c[2].y;
}

// A part's screen box: its sphere of radius `r` about `mid`, projected.
std::pair<Vector2, Vector2> ScreenBox(const Camera& camera, Vector3 mid, float r) {
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int k = 0; k < 8; ++k) {
        const Vector3 p = camera.WorldToScreenPoint(mid + Vector3{k & 1 ? r : -r, k & 2 ? r : -r, k & 4 ? r : -r});
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high};
}

TEST_F(ScienceTest, ANameBoxKeepsOffTheModelsPartsAndTheTextPanel) {
    Start();
    Open("Two");
    app->Step(2);
    // Turned, one label leans to the left, where the text panel stands; a moon is put where the other
    // label's box stands.
    Lesson()->ClassesModel->transform()->Rotate({0, 180, 0});
    app->Advance(0.55f);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    UIPointerName* right = nullptr;
    for (UIPointerName* l : Labels())
        if (l->TextName->text() == "茎") right = l;
    ASSERT_NE(right, nullptr);
    Vector3 c[4];
    right->RectTransformName->GetWorldCorners(c);
    const Ray ray = camera->ScreenPointToRay({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    GameObject* ball = app->Find("Root/Two_0(Clone)/Model/Ball");
    ASSERT_NE(ball, nullptr);
    const float depth = Vector3::Dot(ball->transform()->Position() - ray.origin, ray.direction);
    GameObject* moon = GameObject::Create("Moon");
    moon->transform()->SetParent(ball->transform()->Parent());
    moon->transform()->SetPosition(ray.origin + ray.direction * depth);
    const float r = 0.02f;
    moon->transform()->SetLocalScale({2 * r, 2 * r, 2 * r});
    moon->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
    moon->AddComponent<MeshRenderer>();
    app->Advance(0.55f);
    const auto [low, high] = ScreenBox(*camera, moon->transform()->Position(), r);
    Vector3 panel[4];
    Lesson()->Transformext->gameObject()->rectTransform()->GetWorldCorners(panel);
    for (UIPointerName* l : Labels()) {
        SCOPED_TRACE(l->TextName->text());
        EXPECT_FALSE(Overlap(*l->RectTransformName, low, high));
        EXPECT_FALSE(Overlap(*l->RectTransformName, {panel[0].x, panel[0].y}, {panel[2].x, panel[2].y}));
    }
}

TEST_F(ScienceTest, LabelsOfNeighbouringPointsMoveTheirNamesApartWithTheLineStillReachingThem) {
    Start();
    Open("Two");
    app->Step(2);
    GameObject* first = app->Find("Root/Two_0(Clone)/Model/Marker_0");
    GameObject* second = app->Find("Root/Two_0(Clone)/Model/Marker_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->transform()->SetPosition(first->transform()->Position() + Vector3{0, 0.002f, 0});  // all but on it
    app->Advance(0.55f);
    std::vector<UIPointerName*> labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    const auto box = [](UIPointerName* l) {
        return l->m_RectTransform->AnchoredPosition() + l->RectTransformName->AnchoredPosition();
    };
    const Vector2 a = box(labels[0]);
    const Vector2 b = box(labels[1]);
    EXPECT_NEAR(a.x, b.x, 5);  // the same side
    EXPECT_GE(std::abs(a.y - b.y), labels[0]->RectTransformName->Size().y);  // clear of each other
    for (UIPointerName* l : labels) {
        // The slanted line still ends at its box's near edge.
        Vector3 c[4];
        l->TransformLine->GetComponent<RectTransform>()->GetWorldCorners(c);
        Vector3 n[4];
        l->RectTransformName->GetWorldCorners(n);
        const float edgeY = (n[0].y + n[1].y) / 2;
        const float lineEndY = (c[2].y + c[3].y) / 2;
        EXPECT_NEAR(lineEndY, edgeY, 3) << l->TextName->text();
    }
}

TEST_F(ScienceTest, LabelsShowExactlyWhileTheirMarkersAreActiveAndGoWithTheirModel) {
    Start();
    Choose("Two");  // loaded hidden: no label is up yet
    EXPECT_EQ(app->Find("UIPointerName(Clone)"), nullptr);
    ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/OneClick"));
    app->Step(3);
    EXPECT_EQ(Labels().size(), 2u);

    Lesson()->ClassesModel->SetActive(false);
    app->Step();
    EXPECT_EQ(Labels().size(), 2u);
    for (UIPointerName* l : Labels()) EXPECT_FALSE(l->gameObject()->ActiveSelf());
    Lesson()->ClassesModel->SetActive(true);
    app->Step();
    for (UIPointerName* l : Labels()) EXPECT_TRUE(l->gameObject()->ActiveSelf());

    // Page 1's only marker has no element row: no label at all once the page has switched.
    Lesson()->SetLessonElement(1);
    app->Step(3);
    EXPECT_EQ(GameObject::FindIncludingHidden("UIPointerName(Clone)"), nullptr);
}

TEST_F(ScienceTest, ALabelOpensItsElementPanelWhichStopsTheLessonNarrationUntilTheUserRestartsIt) {
    Start();
    Open("Two");
    app->Step(2);
    ASSERT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/Two_0");
    UIPointerName* stem = nullptr;
    for (UIPointerName* l : Labels())
        if (l->TextName->text() == "茎") stem = l;
    ASSERT_NE(stem, nullptr);
    app->Tap(globe::test::TestApp::ScreenCentre(stem->RectTransformName->gameObject()));
    app->Step(3);

    GameObject* panel = app->Find("UILessonSecondaryMenu(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf("UILessonSecondaryMenu(Clone)/Panel/TextTitle"), "茎");  // "empty" pinyin adds nothing
    EXPECT_EQ(TextOf("UILessonSecondaryMenu(Clone)/Panel/TextData"), "茎输送水分。");
    auto* menu = panel->GetComponent<UILessonSecondaryMenu>();
    ASSERT_TRUE(menu->m_AudioSource->IsPlaying());
    EXPECT_EQ(menu->m_AudioSource->Clip()->Path(), "AudioClip_PrimarySchoolScience/Two_0_1");
    EXPECT_EQ(Narrating(), "");

    ASSERT_TRUE(app->TapObject("UILessonSecondaryMenu(Clone)/Panel/ButtonClose"));
    app->Step(2);
    EXPECT_EQ(app->Find("UILessonSecondaryMenu(Clone)"), nullptr);
    EXPECT_EQ(Narrating(), "");  // closing does not restart it
    ASSERT_TRUE(app->TapObject("UILesson(Clone)/ButtonAudio"));
    app->Step();
    EXPECT_EQ(Narrating(), "AudioClip_PrimarySchoolScience/Two_0");

    // The other label's panel shows the pinyin right after the name.
    UILessonSecondaryMenu::Create("Two_0_0");
    app->Step(3);
    EXPECT_EQ(TextOf("UILessonSecondaryMenu(Clone)/Panel/TextTitle"), "根（gēn）");
}

TEST_F(ScienceTest, AMarkerWithoutAModelCentreGetsNoLabelAndStaysDrawn) {
    Resource("One_0.json", R"({"name": "One_0", "children": [
        {"name": "Stray", "components": [{"type": "CreateNameUI"}, {"type": "MeshFilter", "primitive": "Sphere"},
                                         {"type": "MeshRenderer"}]}]})");
    Asset("Text_PSS_ClassElementData.csv", "# Elements\nOne_0_0,光球层,empty,明亮的表面。\n");
    Start();
    Open("One");
    app->Step(3);
    EXPECT_EQ(GameObject::FindIncludingHidden("UIPointerName(Clone)"), nullptr);
    EXPECT_TRUE(app->Find("Root/One_0(Clone)/Stray")->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_TRUE(app->LogContains("has no model centre"));
}

// One finger dragged by `delta` pixels a frame over `frames` frames.
void Drag(globe::test::TestApp& app, Vector2 from, Vector2 delta, int frames) {
    app.TouchBegin(from);
    app.Step();
    for (int i = 0; i < frames; ++i) {
        from += delta;
        app.TouchMove(from);
        app.Step();
    }
    app.TouchEnd(from);
    app.Step();
}

TEST_F(ScienceTest, OneFingerTurnsTheCameraYawFreelyAndItsPitchWithinItsLimits) {
    Start();
    struct Case {
        Vector2 delta;
        int frames;
        float yaw, pitch;  // after the drag, from yaw 180 and pitch 15
    };
    const float unit = 1080.0f / 20;  // one pointer axis unit in pixels
    for (const Case& c : {Case{{unit, 0}, 1, 182, 15}, Case{{-unit, 0}, 3, 174, 15}, Case{{0, unit}, 2, 180, 13},
                          Case{{0, -unit}, 100, 180, 80}, Case{{0, unit}, 200, 180, -80}}) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y << " x" << c.frames);
        CameraController::SetDefualtView();
        Drag(*app, {960, 540}, c.delta, c.frames);
        EXPECT_NEAR(camera->axialY, c.yaw, 1e-3f);
        EXPECT_NEAR(camera->axialX, c.pitch, 1e-3f);
        EXPECT_FLOAT_EQ(camera->distance, 0.3f);
    }
    // The camera stands on its orbit: the default view from the front, slightly above.
    CameraController::SetDefualtView();
    app->Step();
    const Vector3 p = eye->transform()->Position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 0.05f + 0.3f * std::sin(15 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(p.z, 0.3f * std::cos(15 * 3.14159265f / 180), 1e-4f);
}

TEST_F(ScienceTest, SpreadingTwoFingersBringsTheCameraCloserUntilItPassesATenthThenHoldsIt) {
    Start();
    // Fingers moving apart along x, 15 pixels each a frame: 30 pixels of travel, 0.03 a step.
    app->TouchBegin({900, 540}, 0);
    app->TouchBegin({1020, 540}, 1);
    app->Step();
    std::vector<float> distances;
    for (int i = 1; i <= 8; ++i) {
        app->TouchMove({900.0f - 15 * i, 540}, 0);
        app->TouchMove({1020.0f + 15 * i, 540}, 1);
        app->Step();
        distances.push_back(camera->distance);
    }
    const std::vector<float> expected{0.27f, 0.24f, 0.21f, 0.18f, 0.15f, 0.12f, 0.09f, 0.11f};
    ASSERT_EQ(distances.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(distances[i], expected[i], 1e-4f) << "step " << i;
    // Closing them takes it away again.
    app->TouchMove({900.0f - 100, 540}, 0);
    app->TouchMove({1020.0f + 100, 540}, 1);
    app->Step();
    EXPECT_NEAR(camera->distance, 0.15f, 1e-4f);
    app->TouchEnd({800, 540}, 0);
    app->TouchEnd({1120, 540}, 1);
    app->Step();

    // Two fingers moving the same way do not zoom.
    const float before = camera->distance;
    app->TouchBegin({900, 540}, 0);
    app->TouchBegin({1020, 540}, 1);
    app->Step();
    for (int i = 1; i <= 3; ++i) {
        app->TouchMove({900.0f + 20 * i, 540.0f + 5 * i}, 0);
        app->TouchMove({1020.0f + 20 * i, 540.0f + 5 * i}, 1);
        app->Step();
    }
    EXPECT_FLOAT_EQ(camera->distance, before);
}

TEST_F(ScienceTest, TheDefaultViewLeavesCameraControlAlone) {
    Start();
    camera->cameraControl = false;
    camera->axialX = 50;
    camera->axialY = 10;
    camera->distance = 1.5f;
    camera->lookAtPoint = {1, 2, 3};
    const Vector3 before = eye->transform()->Position();
    CameraController::SetDefualtView();
    app->Step();
    EXPECT_FALSE(camera->cameraControl);
    EXPECT_FLOAT_EQ(camera->axialX, 15);
    EXPECT_FLOAT_EQ(camera->axialY, 180);
    EXPECT_FLOAT_EQ(camera->distance, 0.3f);
    EXPECT_EQ(camera->lookAtPoint, (Vector3{0, 0.05f, 0}));
    EXPECT_EQ(eye->transform()->Position(), before);  // not placed while control is off
}

TEST_F(ScienceTest, AClockHandTurnsItsSpeedInDegreesPerSecondAtAnyFrameRate) {
    for (float frame : {1.0f / 60, 1.0f / 20, 0.2f}) {
        SCOPED_TRACE(frame);
        app.reset();
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .frameTime = frame, .boot = false});
        GameObject* hand = GameObject::Create("Hand");
        hand->AddComponent<ClockPointer>()->Speed = 30;
        app->Step();  // the first frame starts it
        const Quaternion start = hand->transform()->LocalRotation();
        app->Step(static_cast<int>(std::lround(2 / frame)));
        const Quaternion turned = Quaternion::Inverse(start) * hand->transform()->LocalRotation();
        EXPECT_NEAR(Quaternion::Angle(turned, Quaternion::AngleAxis(60, {0, 0, 1})), 0, 0.05f);
    }
}

}  // namespace
}  // namespace globe::app::test
