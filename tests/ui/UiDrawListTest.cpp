#include "tests/support/TestApp.h"

#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace globe::test {
namespace {

// Widgets as screens write them: a full-screen canvas, pictures centred on it by their pivot.
constexpr const char* kWidgets = R"({
  "name": "Widgets", "layer": "UI", "rect": {},
  "components": [ { "type": "Canvas", "ReferenceResolution": [1920, 1080] } ],
  "children": [
    { "name": "Bar", "rect": { "sizeDelta": [400, 100] },
      "components": [ { "type": "Image", "color": "#FF0000", "imageType": "Filled", "fillMethod": "Horizontal",
                        "fillOrigin": 1, "fillAmount": 0.25 } ] },
    { "name": "Column", "rect": { "sizeDelta": [100, 400] },
      "components": [ { "type": "Image", "color": "#00FF00", "imageType": "Filled", "fillMethod": "Vertical",
                        "fillAmount": 0.5 } ] },
    { "name": "Dial", "rect": { "sizeDelta": [200, 200] },
      "components": [ { "type": "Image", "color": "#0000FF", "imageType": "Filled", "fillMethod": "Radial360",
                        "fillAmount": 0.25 } ] },
    { "name": "Photo", "rect": { "sizeDelta": [200, 200] },
      "components": [ { "type": "Image", "color": "#FFFF00", "preserveAspect": true } ] },
    { "name": "Button", "rect": { "sizeDelta": [300, 60] },
      "components": [ { "type": "Image", "color": "#FF00FF", "cornerRadius": 20 } ] },
    { "name": "Pill", "rect": { "sizeDelta": [300, 60] },
      "components": [ { "type": "Image", "color": "#00FFFF", "cornerRadius": 100 } ] },
    { "name": "Window", "rect": { "anchoredPosition": [100, 0], "sizeDelta": [200, 200] },
      "components": [ { "type": "RectMask2D" } ],
      "children": [
        { "name": "Map", "rect": { "sizeDelta": [400, 400] },
          "components": [ { "type": "Image", "color": "#808080" } ] },
        { "name": "Caption", "rect": { "sizeDelta": [180, 40] },
          "components": [ { "type": "Text", "text": "map" } ] } ] },
    { "name": "Slot", "rect": { "sizeDelta": [0, 200] },
      "components": [ { "type": "RectMask2D" } ],
      "children": [ { "name": "Hidden", "rect": { "sizeDelta": [50, 50] },
                      "components": [ { "type": "Image", "color": "#101010" } ] } ] }
  ]
})";

constexpr float kCx = 960, kCy = 540;  // the screen's centre, where every widget is centred

class UiDrawListTest : public ::testing::Test {
protected:
    UiDrawListTest() {
        content.Write("resources/Widgets.json", kWidgets);
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path(), .boot = false});
        widgets = Instantiate("Widgets");
        // A 2:1 picture for the one that keeps its aspect.
        auto wide = std::make_shared<Texture>(64, 32);
        Find("Photo")->GetComponent<Image>()->sprite = Sprite::Create(wide, {0, 0, 64, 32});
        app->Step();
    }

    GameObject* Find(const std::string& path) { return GameObject::FindIncludingHidden("Widgets(Clone)/" + path); }

    UiDrawList Fill() {
        UiDrawList list;
        FillUiDrawList(ScreenCanvases(), {0, 0, 1920, 1080}, list);
        return list;
    }
    // The quads of the image with this colour (each test image has its own).
    static std::vector<UiQuad> QuadsOf(const UiDrawList& list, const Color& c) {
        std::vector<UiQuad> out;
        for (const UiQuad& q : list.quads)
            if (std::abs(q.color.r - c.r) < 1e-3f && std::abs(q.color.g - c.g) < 1e-3f &&
                std::abs(q.color.b - c.b) < 1e-3f)
                out.push_back(q);
        return out;
    }
    static Rect Bounds(const UiQuad& q) {
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (const Vector3& p : q.corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    TempDir content{"globe-ui-draw"};
    std::unique_ptr<TestApp> app;
    GameObject* widgets = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(UiDrawListTest, LinearFillsCutThePictureFromTheirOrigin) {
    const UiDrawList list = Fill();
    struct Case {
        const char* name;
        Color color;
        Rect shown;    // screen pixels
        float u0, u1;  // the part of the picture across
        float v0, v1;  // and up
    };
    const Case cases[] = {
        // A quarter from the right end: the last 100 of 400 pixels show the last quarter of the picture.
        {"Bar", {1, 0, 0}, {kCx + 100, kCy - 50, 100, 100}, 0.75f, 1, 0, 1},
        // Half from the bottom: its lower half.
        {"Column", {0, 1, 0}, {kCx - 50, kCy - 200, 100, 200}, 0, 1, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quads = QuadsOf(list, c.color);
        ASSERT_EQ(quads.size(), 1u);
        ExpectRect(Bounds(quads[0]), c.shown);
        EXPECT_NEAR(quads[0].uv[0].x, c.u0, 1e-4f);
        EXPECT_NEAR(quads[0].uv[2].x, c.u1, 1e-4f);
        EXPECT_NEAR(quads[0].uv[0].y, c.v0, 1e-4f);
        EXPECT_NEAR(quads[0].uv[2].y, c.v1, 1e-4f);
    }

    // Empty fills draw nothing; a full one the whole rect.
    Image* bar = Find("Bar")->GetComponent<Image>();
    bar->SetFillAmount(0);
    EXPECT_TRUE(QuadsOf(Fill(), {1, 0, 0}).empty());
    bar->SetFillAmount(1);
    auto full = QuadsOf(Fill(), {1, 0, 0});
    ASSERT_EQ(full.size(), 1u);
    ExpectRect(Bounds(full[0]), {kCx - 200, kCy - 50, 400, 100});
}

TEST_F(UiDrawListTest, RadialFillIsAFanFromTheCentreClockwiseFromItsOrigin) {
    auto fan = QuadsOf(Fill(), {0, 0, 1});
    ASSERT_GE(fan.size(), 2u);
    // A quarter of a full turn from the bottom, clockwise: the lower-left quarter of the rect.
    for (const UiQuad& t : fan) {
        EXPECT_NEAR(t.corners[0].x, kCx, 0.01f);
        EXPECT_NEAR(t.corners[0].y, kCy, 0.01f);
        EXPECT_EQ(t.corners[3], t.corners[2]);  // triangles
        for (const Vector3& p : t.corners) {
            EXPECT_LE(p.x, kCx + 0.01f);
            EXPECT_LE(p.y, kCy + 0.01f);
        }
    }
    EXPECT_NEAR(fan.front().corners[1].x, kCx, 0.01f);  // starts straight down
    EXPECT_NEAR(fan.front().corners[1].y, kCy - 100, 0.01f);
    EXPECT_NEAR(fan.back().corners[2].x, kCx - 100, 0.01f);  // ends straight left
    EXPECT_NEAR(fan.back().corners[2].y, kCy, 0.01f);
    // Consecutive triangles share their edge, so the fan has no gaps.
    for (size_t i = 1; i < fan.size(); ++i) EXPECT_EQ(fan[i].corners[1], fan[i - 1].corners[2]);
}

TEST_F(UiDrawListTest, KeepingTheAspectCentresTheWholePicture) {
    auto photo = QuadsOf(Fill(), {1, 1, 0});
    ASSERT_EQ(photo.size(), 1u);
    // A 2:1 picture in a 200 x 200 rect: 200 x 100, centred, all of the picture.
    ExpectRect(Bounds(photo[0]), {kCx - 100, kCy - 50, 200, 100});
    EXPECT_EQ(photo[0].uv[0], Vector2(0, 0));
    EXPECT_EQ(photo[0].uv[2], Vector2(1, 1));
    EXPECT_TRUE(photo[0].texture);
}

// A packaged picture decodes on a worker: its image draws nothing until it has arrived (the next frame
// in tests), then the picture, already kept to its aspect from the header while it was on its way.
TEST_F(UiDrawListTest, AnImageShowsItsPictureOnlyOnceItHasArrived) {
    Texture tall(16, 32);
    const std::vector<std::uint8_t> png = tall.EncodeToPNG();
    content.Write("resources/Pictures/Tall.png", std::string(png.begin(), png.end()));
    auto sprite = Resources::Load<Sprite>("Pictures/Tall");
    ASSERT_TRUE(sprite);
    Find("Photo")->GetComponent<Image>()->sprite = sprite;
    const Color yellow{1, 1, 0};
    EXPECT_TRUE(QuadsOf(Fill(), yellow).empty());
    app->Step();
    const std::vector<UiQuad> shown = QuadsOf(Fill(), yellow);
    ASSERT_EQ(shown.size(), 1u);
    ExpectRect(Bounds(shown[0]), {kCx - 50, kCy - 100, 100, 200});
    EXPECT_EQ(shown[0].texture, &sprite->GetTexture());
}

TEST_F(UiDrawListTest, CornerRadiiScaleWithTheCanvasAndStopAtHalfTheShorterSide) {
    struct Case {
        const char* name;
        Color color;
        Vector2 screen;
        float radius, halfWidth, halfHeight;
    };
    const Case cases[] = {
        {"Button", {1, 0, 1}, {1920, 1080}, 20, 150, 30},
        {"Pill", {0, 1, 1}, {1920, 1080}, 30, 150, 30},  // 100 asked, half of 60 drawn
        {"Button", {1, 0, 1}, {960, 540}, 10, 75, 15},   // half the reference: half the radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.screen.x));
        app->Backend().screenSize = c.screen;
        app->Step();
        UiDrawList list;
        FillUiDrawList(ScreenCanvases(), {0, 0, c.screen.x, c.screen.y}, list);
        auto quads = QuadsOf(list, c.color);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].radius, c.radius, 1e-3f);
        EXPECT_NEAR(quads[0].halfWidth, c.halfWidth, 1e-3f);
        EXPECT_NEAR(quads[0].halfHeight, c.halfHeight, 1e-3f);
    }
}

TEST_F(UiDrawListTest, MasksClipWhatIsBelowThemAndAnEmptyMaskHidesIt) {
    const UiDrawList list = Fill();
    auto map = QuadsOf(list, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f});
    ASSERT_EQ(map.size(), 1u);
    ExpectRect(Bounds(map[0]), {kCx + 100 - 200, kCy - 200, 400, 400});  // drawn whole, clipped by the mask
    ExpectRect(map[0].clip, {kCx, kCy - 100, 200, 200});
    ASSERT_EQ(list.texts.size(), 1u);
    ExpectRect(list.texts[0].clip, {kCx, kCy - 100, 200, 200});
    EXPECT_TRUE(QuadsOf(list, {0.0627f, 0.0627f, 0.0627f}).empty());  // under the zero-wide slot
    // Quads outside every mask are clipped to the screen only.
    ExpectRect(QuadsOf(list, {1, 0, 1})[0].clip, {0, 0, 1920, 1080});
}

TEST_F(UiDrawListTest, CanvasesDrawCameraSpaceFirstThenBySortingOrderEachInHierarchyOrder) {
    // Three more canvases of one picture each; their colours name them.
    auto addCanvas = [](const char* name, RenderMode mode, int order, Color color) {
        GameObject* o = GameObject::Create(name, nullptr, true);
        Canvas* cv = o->AddComponent<Canvas>();
        cv->Mode = mode;
        cv->SortingOrder = order;
        GameObject* pic = GameObject::Create("Picture", o->transform(), true);
        pic->rectTransform()->SetSizeDelta({10, 10});
        pic->AddComponent<Image>()->color = color;
        return o;
    };
    addCanvas("Top", RenderMode::ScreenSpaceOverlay, 10, {0.1f, 0.2f, 0.3f, 1});
    addCanvas("Under", RenderMode::ScreenSpaceCamera, 50, {0.4f, 0.5f, 0.6f, 1});
    GameObject* off = addCanvas("Off", RenderMode::ScreenSpaceOverlay, 20, {0.7f, 0.8f, 0.9f, 1});
    off->SetActive(false);
    app->Step();
    const UiDrawList list = Fill();
    std::vector<std::string> order;
    for (const UiDrawList::Item& item : list.items) {
        if (item.text) {
            order.push_back("text");
            continue;
        }
        const Color& c = list.quads[item.index].color;
        const char* names[] = {"Top", "Under", "Bar", "Column", "Photo", "Button", "Pill", "Map"};
        const Color colors[] = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {1, 0, 0}, {0, 1, 0},
                                {1, 1, 0},         {1, 0, 1},         {0, 1, 1}, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f}};
        std::string name = "dial";
        for (size_t i = 0; i < std::size(names); ++i)
            if (std::abs(c.r - colors[i].r) < 2e-3f && std::abs(c.g - colors[i].g) < 2e-3f &&
                std::abs(c.b - colors[i].b) < 2e-3f)
                name = names[i];
        if (order.empty() || order.back() != name) order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Under", "Bar", "Column", "dial", "Photo", "Button", "Pill", "Map",
                                               "text", "Top"}));

    // Hidden, disabled and clear graphics draw nothing.
    Find("Bar")->SetActive(false);
    Find("Column")->GetComponent<Image>()->SetEnabled(false);
    Find("Photo")->GetComponent<Image>()->color.a = 0;
    const UiDrawList fewer = Fill();
    EXPECT_TRUE(QuadsOf(fewer, {1, 0, 0}).empty());
    EXPECT_TRUE(QuadsOf(fewer, {0, 1, 0}).empty());
    EXPECT_TRUE(QuadsOf(fewer, {1, 1, 0}).empty());
    EXPECT_EQ(QuadsOf(fewer, {1, 0, 1}).size(), 1u);
}

}  // namespace
}  // namespace globe::test
