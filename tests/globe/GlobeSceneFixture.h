#pragma once
// The main AR scene as a user meets it, on the repository's own templates (globe, icons, labels and the
// real detail views): an AR camera with its background, a main AR screen with the categories "Terrain"
// and "Constellation", the printed globe as a scripted target, landform and constellation tables in both
// languages, and small model sets whose icons stand where the camera looks. Narration clips are written
// by the tests that need them.
#include "app/content/DataDefine.h"
#include "app/globe/ArCamera.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/TrackableConsole.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tracking/ImageTargetBehaviour.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {

class GlobeSceneTest : public ::testing::Test {
protected:
    GlobeSceneTest() {
        std::filesystem::copy(std::filesystem::path(GLOBE_SOURCE_DIR) / "content/base/resources", content.Path() / "resources",
                              std::filesystem::copy_options::recursive);
        // The globe's and the models' meshes and materials are built into the pack.
        for (const char* folder : {"Globe", "Models"})
            std::filesystem::copy(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / folder,
                                  content.Path() / "resources" / folder, std::filesystem::copy_options::recursive);
        Asset("Text_Terrain_CN.csv",
              "# Landforms\nEverest,珠穆朗玛峰,Mount Everest,世界最高峰。\nSahara,撒哈拉沙漠,Sahara Desert,世界最大的热带沙漠。\n"
              "Alps,阿尔卑斯山脉,The Alps,欧洲最高的山脉。\nKilimanjaro,乞力马扎罗山,Kilimanjaro,非洲最高峰。\n");
        Asset("Text_Terrain_EN.csv",
              "# Landforms\nEverest,Mount Everest,珠穆朗玛峰,The highest mountain.\nSahara,Sahara Desert,撒哈拉沙漠,The largest hot desert.\n"
              "Alps,The Alps,阿尔卑斯山脉,The highest mountains of Europe.\nKilimanjaro,Kilimanjaro,乞力马扎罗山,The highest mountain of Africa.\n");
        Asset("Text_Constellation_CN.csv", "# Constellations\nOrion,猎户座,Orion,冬季夜空中最显眼的星座。\n");
        Asset("Text_Constellation_EN.csv", "# Constellations\nOrion,Orion,猎户座,The brightest constellation of winter.\n");
        Asset("Text_Language.csv",
              "# id, Chinese, English\nClose,关闭,Close\nReplay,重播,Replay\nCameraMode,实景拍照,Camera\n"
              "ModelMode,返回模型,Model\n11,已保存,Saved\n12,失败,Failed\n");
        // Icons straight ahead of the camera, one beside the other, nearer than the globe's continents.
        Resource("EarthConsole_Terrain.json", R"({"name": "EarthConsole_Terrain", "children": [
            {"name": "Everest", "transform": {"position": [0, 0, -0.505]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}, {"type": "AddIconButtonInput"}]},
            {"name": "Sahara", "transform": {"position": [0.25, 0, -0.44]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}, {"type": "AddIconButtonInput"}]}]})");
        Resource("EarthConsole_Constellation.json", R"({"name": "EarthConsole_Constellation", "children": [
            {"name": "Orion", "transform": {"position": [0, 0, -0.505]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "AddIconButton"}, {"type": "AddIconButtonInput"}]}]})");
        Resource("Screen.json", R"({"name": "Screen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "GUISceneMainAR", "GoSelect": "GoSelect",
                          "Button0": "GoSelect/Terrain", "Button1": "GoSelect/Constellation"}],
          "children": [{"name": "GoSelect", "rect": {}, "children": [
            {"name": "Terrain", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Constellation", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    }
    ~GlobeSceneTest() override { DataDefine::SortTemp.clear(); }

    // Call after writing content files: boots the scene on the folder as it is then.
    void Start(const std::string& locale = "zh-CN") {
        app.reset();
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .locale = locale, .frameTime = 0.05f, .boot = false});
        tracker = ScriptedTargetTracker::Install();
        EarthConsole::Init();
        // The tests lay their anchors out on an upright globe of unit size; the template tilts, turns
        // and scales the globe for the printed map.
        Transform* globe = EarthConsole::sole->transform();
        globe->SetLocalRotation(Quaternion::identity);
        globe->SetLocalScale(Vector3::one);
        globe->Find("Root")->SetLocalRotation(Quaternion::identity);
        bg = GameObject::Create("Bg");
        bg->SetActive(false);  // as in the scene: the live camera picture shows until a view covers it
        eye = GameObject::Create("ARCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        eye->AddComponent<ArCamera>()->Bg = bg;
        eye->transform()->SetPosition({0, 0, -2});
        Instantiate("Screen");
        GameObject* target = GameObject::Create("ImageTarget_Globe");
        target->AddComponent<ImageTargetBehaviour>()->TargetName = "Globe";
        target->AddComponent<TrackableConsole>();
        app->Step();
        tracker->PushStatus("Globe", ar::TargetStatus::NO_POSE);  // the report after loading, swallowed
        app->Step();
    }

    void Asset(const std::string& name, const std::string& text) const { content.Write("assets/" + name, text); }
    void Resource(const std::string& name, const std::string& text) const { content.Write("resources/" + name, text); }
    void Clip(const std::string& path, float seconds) const {
        const int rate = 8000;
        Resource(path + ".wav", globe::test::RampWav(static_cast<int>(seconds * rate), rate));
    }

    // The category panel shown again (as the back button does), then a category picked on it.
    void Choose(const std::string& category) {
        app->Find("Screen(Clone)/GoSelect")->SetActive(true);
        app->Step();
        ASSERT_TRUE(app->TapObject("Screen(Clone)/GoSelect/" + category));
        app->Step();
    }
    void Found() {
        tracker->PushStatus("Globe", ar::TargetStatus::TRACKED);
        app->Step(2);
    }
    void Lost() {
        tracker->PushStatus("Globe", ar::TargetStatus::NO_POSE);
        app->Step(2);
    }
    // The path of an anchor of a model set.
    static std::string AnchorPath(const std::string& category, const std::string& name) {
        return "EarthConsole(Clone)/Root/Data/EarthConsole_" + category + "(Clone)/" + name;
    }
    // Taps where an icon anchor is on screen.
    void TapIcon(const std::string& setAndName) {
        GameObject* anchor = app->Find(setAndName);
        ASSERT_NE(anchor, nullptr) << setAndName;
        Vector3 p = Camera::Main()->WorldToScreenPoint(anchor->transform()->Position());
        app->Tap({p.x, p.y});
        app->Step();
    }
    GameObject* Part(const char* path) const { return EarthConsole::sole->transform()->Find(path)->gameObject(); }
    bool ScreenShown() const { return app->Find("Screen(Clone)")->ActiveSelf(); }
    // The text of the label that AddIconButtonInput made under an anchor.
    std::string LabelOf(const std::string& anchorPath) const {
        GameObject* label = app->Find(anchorPath + "/IconButtonWord(Clone)/Name");
        auto* t = label ? label->GetComponent<TextMesh>() : nullptr;
        return t ? t->text() : "<no label under " + anchorPath + ">";
    }
    std::string TextOf(const std::string& path) const {
        GameObject* o = app->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text " + path + ">";
    }
    // The clips a view's player plays over `frames` frames, each once in order.
    std::vector<std::string> Heard(const std::string& view, int frames) {
        std::vector<std::string> heard;
        for (int frame = 0; frame < frames; ++frame) {
            app->Step();
            GameObject* o = app->Find(view);
            auto* player = o ? o->GetComponent<AudioSource>() : nullptr;
            std::string clip = player && player->Clip() && player->IsPlaying() ? player->Clip()->Path() : "";
            if (!clip.empty() && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
        }
        return heard;
    }

    globe::test::TempDir content{"globe-scene"};
    std::unique_ptr<globe::test::TestApp> app;
    ScriptedTargetTracker* tracker = nullptr;
    GameObject* bg = nullptr;
    GameObject* eye = nullptr;
};

}  // namespace globe::app::test
