// What a frame draws, read headless from the draw list that the null renderer keeps: the cameras in
// drawing order with their targets and camera pictures, the meshes and 3-D labels of shown objects, and
// the canvases over them.
#include "tests/support/TestApp.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace globe::test {
namespace {

// The one layer that splits the scene between the two cameras: the AR camera's mask has every bit
// but this one, the detail camera's mask has this bit alone, so no mesh is seen by both.
constexpr int kDetailLayer = 8;

// The app's AR screen in small: the AR camera over the camera picture sees the globe and its icons and
// labels; a detail camera draws a model on a layer of its own into a picture that a canvas shows.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        // Set before the Step() that ends this constructor, so that the very first frame already
        // lands in the null renderer.
        app.Backend().renderer = &renderer;

        GameObject* eye = GameObject::Create("ARCamera");
        eye->SetTag("MainCamera");
        ar = eye->AddComponent<Camera>();
        ar->clearFlags = CameraClearFlags::SolidColor;
        ar->cullingMask = ~(1u << kDetailLayer);
        eye->transform()->SetPosition({0, 0, -3});
        picture = eye->AddComponent<CameraBackground>();
        picture->texture = std::make_shared<Texture>(64, 48);
        picture->mirrored = true;

        GameObject* detailEye = GameObject::Create("DetailCamera");
        detail = detailEye->AddComponent<Camera>();
        // The higher depth puts this camera after the AR camera, which the tests rely on when they
        // read cameras[0] and cameras[1].
        detail->depth = 1;
        detail->clearFlags = CameraClearFlags::Depth;
        detail->cullingMask = 1u << kDetailLayer;
        detail->targetTexture = std::make_shared<RenderTexture>(256, 256);

        // The order of these Mesh() calls matters: the tests expect Globe, Icon and Model at
        // indices 0, 1 and 2 of the mesh list.
        globe = Mesh("Globe", nullptr, opaque);
        globe->transform()->SetLocalScale({2, 2, 2});
        icon = Mesh("Icon", globe->transform(), see);
        icon->transform()->SetLocalPosition({0, 0.5f, -0.5f});
        // Two separate ways of not being drawn: this object is inactive as a whole, while the next
        // one stays active and only its renderer is disabled.
        GameObject* hidden = Mesh("HiddenIcon", globe->transform(), see);
        hidden->SetActive(false);
        GameObject* off = Mesh("SwitchedOffIcon", globe->transform(), see);
        off->GetComponent<MeshRenderer>()->SetEnabled(false);
        model = Mesh("Model", nullptr, nullptr);
        model->SetLayer(kDetailLayer);

        GameObject* name = GameObject::Create("IconName", icon->transform());
        label = name->AddComponent<TextMesh>();
        label->SetText("北京");
        label->declutter = true;
        label->outlineWidth = 2;
        // A label that is shown and enabled but never given any text, so that only its emptiness
        // can keep it off the list.
        GameObject* blank = GameObject::Create("BlankName", icon->transform());
        blank->AddComponent<TextMesh>();

        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        GameObject* shown = GameObject::Create("DetailPicture", canvas->transform(), true);
        shown->rectTransform()->SetSizeDelta({200, 200});
        shown->AddComponent<Image>()->color = Color::green;
        app.Step();
    }
    // Members are destroyed in reverse order, so the renderer goes before the app; unhooking it
    // here keeps the app from holding a dangling pointer while it shuts down.
    ~DrawListTest() override { app.Backend().renderer = nullptr; }

    // Builds a sphere object under the given parent, or at the root for null. A null material is
    // allowed and is how the model gets drawn without one.
    GameObject* Mesh(const char* name, Transform* parent, std::shared_ptr<Material> material) {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<MeshFilter>()->primitive = PrimitiveType::Sphere;
        o->AddComponent<MeshRenderer>()->material = std::move(material);
        return o;
    }
    static std::shared_ptr<Material> Transparent() {
        auto m = std::make_shared<Material>();
        m->transparent = true;
        return m;
    }

    TestApp app{{.boot = false}};
    NullRenderer renderer;
    // These initialisers run before the constructor's body, which hands both to Mesh(). They are
    // separate objects, so comparing addresses tells which material a draw uses.
    std::shared_ptr<Material> opaque = std::make_shared<Material>(), see = Transparent();
    Camera *ar = nullptr, *detail = nullptr;
    CameraBackground* picture = nullptr;
    GameObject *globe = nullptr, *icon = nullptr, *model = nullptr;
    TextMesh* label = nullptr;
};

// Checks the list of the constructor's frame first, then changes the scene step by step and looks
// at a new frame each time.
TEST_F(DrawListTest, TheCamerasComeInDrawingOrderWithTheirTargetsClearingAndPicture) {
    const DrawList& list = renderer.Last();
    ASSERT_EQ(list.cameras.size(), 2u);
    const CameraDraw& first = list.cameras[0];
    EXPECT_EQ(first.target, nullptr);
    EXPECT_EQ(first.clear, CameraDraw::Clear::ColourAndDepth);
    EXPECT_EQ(first.position, (Vector3{0, 0, -3}));
    EXPECT_EQ(first.worldToCamera, ar->WorldToCameraMatrix());
    ASSERT_NE(first.picture, nullptr);
    EXPECT_EQ(first.picture->get(), picture->texture.get());
    EXPECT_TRUE(first.pictureMirrored);
    EXPECT_FALSE(first.Sees(kDetailLayer));
    const CameraDraw& second = list.cameras[1];
    EXPECT_EQ(second.target, detail->targetTexture);
    EXPECT_EQ(second.clear, CameraDraw::Clear::Depth);
    EXPECT_EQ(second.picture, nullptr);
    EXPECT_TRUE(second.Sees(kDetailLayer));
    EXPECT_FALSE(second.Sees(0));

    // The changes add up, so the order of the cases matters: in the second one the picture is
    // missing because the first switched it off, and it stays missing until the last case turns it
    // on again.
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t cameras;
        bool picture;
    };
    for (const Case& c : {Case{"the picture switched off", [&] { picture->SetEnabled(false); }, 2, false},
                          Case{"the detail camera hidden", [&] { detail->gameObject()->SetActive(false); }, 1, false},
                          Case{"the detail camera back", [&] { detail->gameObject()->SetActive(true); }, 2, false},
                          Case{"the picture back", [&] { picture->SetEnabled(true); }, 2, true}}) {
        SCOPED_TRACE(c.what);
        c.change();
        app.Step();
        ASSERT_EQ(renderer.Last().cameras.size(), c.cameras);
        EXPECT_EQ(renderer.Last().cameras[0].picture != nullptr, c.picture);
    }
}

TEST_F(DrawListTest, OnlyShownEnabledMeshesAreDrawnInTheSceneOrderWithTheirWorldMatricesAndLayers) {
    const DrawList& list = renderer.Last();
    ASSERT_EQ(list.meshes.size(), 3u);  // the hidden and the switched-off icons are not drawn
    EXPECT_EQ(list.meshes[0].material, opaque.get());
    EXPECT_EQ(list.meshes[0].world, globe->transform()->LocalToWorldMatrix());
    EXPECT_EQ(list.meshes[1].material, see.get());
    EXPECT_EQ(list.meshes[1].world, icon->transform()->LocalToWorldMatrix());
    // Fixed numbers beside the comparison with the transform's own matrix: the icon's local (0,
    // 0.5, -0.5) under the globe's scale of 2 gives (0, 1, -1).
    EXPECT_EQ(list.meshes[1].world.MultiplyPoint3x4(Vector3::zero), (Vector3{0, 1, -1}));
    EXPECT_EQ(list.meshes[2].material, nullptr);  // no material: the mesh's own colour
    EXPECT_EQ(list.meshes[2].layer, kDetailLayer);
    for (const MeshDraw& m : list.meshes) EXPECT_NE(m.mesh, nullptr);

    // The model has no parent and so remains. The label hangs below the icon, which hangs below
    // the globe, so the texts go too.
    globe->SetActive(false);  // hides its icons with it
    app.Step();
    ASSERT_EQ(renderer.Last().meshes.size(), 1u);
    EXPECT_EQ(renderer.Last().meshes[0].layer, kDetailLayer);
    EXPECT_TRUE(renderer.Last().texts.empty());
}

TEST_F(DrawListTest, ALabelWithTextIsDrawnWhereItsObjectIsAndAnEmptyOneIsLeftOut) {
    const DrawList& list = renderer.Last();
    ASSERT_EQ(list.texts.size(), 1u);
    const WorldText& t = list.texts[0];
    // The key is the address of the component itself, which ties the drawn text to its label.
    EXPECT_EQ(t.key, label);
    EXPECT_EQ(t.text, "北京");
    EXPECT_EQ(t.position, label->transform()->Position());
    EXPECT_EQ(t.forward, label->transform()->Forward());
    EXPECT_TRUE(t.declutter);
    EXPECT_EQ(t.outlineWidth, 2);
    // One font-size unit is a tenth of the character size, under the globe's scale of 2.
    EXPECT_NEAR(Vector3(t.world(0, 0), t.world(1, 0), t.world(2, 0)).Magnitude(), 2 * label->characterSize / 10,
                1e-6f);

    // Only the component is disabled here; its object and the icon above it stay active.
    label->SetEnabled(false);
    app.Step();
    EXPECT_TRUE(renderer.Last().texts.empty());
}

TEST_F(DrawListTest, TheCanvasIsDrawnOverTheCamerasAndEachFrameHasAListOfItsOwn) {
    // The constructor has already drawn a frame, so frames are counted from here rather than from
    // zero.
    const int before = renderer.Frames();
    app.Step(2);
    EXPECT_EQ(renderer.Frames(), before + 2);
    const DrawList& list = renderer.Last();
    ASSERT_EQ(list.ui.quads.size(), 1u);
    EXPECT_EQ(list.ui.quads[0].color, Color::green);
    // The picture is 200 units a side, so this corner lies 100 short of its centre (960, 540) on
    // both axes.
    EXPECT_EQ(list.ui.quads[0].corners[0], (Vector3{860, 440, 0}));
    EXPECT_EQ(list.cameras.size(), 2u);  // not piled up from frame to frame
    EXPECT_EQ(list.meshes.size(), 3u);
}

}  // namespace
}  // namespace globe::test
