#pragma once
// The main AR scene in the panorama category, on the repository's own templates: a main AR screen with
// the category "VR", the panorama table (one for both languages; Desert, Ocean and Polar), an 8 x 4 panorama picture for Desert
// and two icons straight ahead of the camera, Desert and Ocean, the latter with a mesh of its own.
// Narration clips are written by the tests that need them.
#include "tests/globe/GlobeSceneFixture.h"

#include "app/detail/GUIDetail.h"
#include "app/vr/DetailGoVR.h"
#include "app/vr/GUIDetailVR.h"
#include "engine/render/Texture.h"

namespace globe::app::test {

constexpr const char* PanoramaView = "GUIDetailVR(Clone)";
constexpr const char* PanoramaContent = "DetailGoVR(Clone)";

class PanoramaTest : public GlobeSceneTest {
protected:
    PanoramaTest() {
        Asset("Text_VR.csv",
              "# Panoramas: id, Chinese name, English name\nDesert,沙漠,Desert,沙漠里降水很少。,Deserts get little rain.\n"
              "Ocean,海洋,Ocean,海洋覆盖了地球表面约71%。,Oceans cover most of the Earth.\n"
              "Polar,极地冰原,Polar Ice,极地到处是冰雪。,Ice and snow everywhere.\n");
        Texture picture(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, {200, 160, 90, 255});
        const auto jpg = picture.EncodeToJPG(90);
        content.Write("assets/Texture_VR/Desert.jpg", std::string(jpg.begin(), jpg.end()));
        Resource("EarthConsole_VR.json", R"({"name": "EarthConsole_VR", "children": [
            {"name": "Desert", "transform": {"position": [0, 0, -0.505]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButtonVR"}]},
            {"name": "Ocean", "transform": {"position": [0.25, 0, -0.44]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "MeshFilter", "primitive": "Box"},
                            {"type": "MeshRenderer"}, {"type": "AddIconButtonVR"}]}]})");
        Resource("Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect", "Button7": "GoSelect/VR"}],
          "children": [{"name": "GoSelect", "rect": {}, "children": [
            {"name": "VR", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    }

    // The globe of the panorama category, found by the tracker.
    void EnterPanoramas(const std::string& locale = "zh-CN") {
        Start(locale);
        Choose("VR");
        Found();
    }
    // The panorama of `id` opened from the factory, counting the caller's close action, and its first
    // frames stepped until the row and the picture have loaded.
    void OpenPanorama(const std::string& id) {
        DataDefine::SortTemp = "VR";
        ASSERT_TRUE(GUIDetail::TryCreate(id, [this] { ++closed; }));
        app->Step(3);
    }

    GUIDetailVR* View() const {
        GameObject* o = app->Find(PanoramaView);
        return o ? o->GetComponent<GUIDetailVR>() : nullptr;
    }
    DetailGoVR* Content() const {
        GameObject* o = app->Find(PanoramaContent);
        return o ? o->GetComponent<DetailGoVR>() : nullptr;
    }
    std::string Title() const { return TextOf(std::string(PanoramaView) + "/TitleBar/TextName"); }
    std::string IconLabel(const char* icon) const {
        GameObject* label = app->Find(AnchorPath("VR", icon) + "/IconButtonVR(Clone)/Name");
        auto* t = label ? label->GetComponent<TextMesh>() : nullptr;
        return t ? t->text() : std::string("<no label under ") + icon + ">";
    }

    int closed = 0;
};

}  // namespace globe::app::test
