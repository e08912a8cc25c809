#pragma once
// The science scene on a scratch content folder: the repository's templates (lesson view, element
// buttons, element panel, overlay, labels), small lesson and element tables, tiny page models with
// marked parts, narration clips, the lesson camera and the printed target as a scripted tracker target.
//
// Lessons: "One" (one page), "Two" (two pages; its second page hides its name and pinyin and has an
// overlay; its first page's two markers label 根 and 茎, the second's marker has no element row),
// "Three" (three pages; no clip for page 2), "Gap" (its second page has no model) and "Nothing" (no row).
#include "app/content/DataDefine.h"
#include "app/content/sound/SoundEmitter.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/TrackableConsole.h"
#include "app/science/CameraController.h"
#include "app/science/UILesson.h"
#include "app/science/UIPrimarySchoolScience.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tracking/ImageTargetBehaviour.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "engine/ui/Text.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace globe::app::test {

// A page model: a centre with a ball and markers at the given local x offsets (z towards the camera).
inline std::string PageModel(const std::string& id, std::initializer_list<float> markerX, bool overlay = false) {
    std::string markers;
    int k = 0;
    for (float x : markerX) {
        markers += R"(, {"name": "Marker_)" + std::to_string(k) + R"(", "transform": {"position": [)" + std::to_string(x) +
                   R"(, 0, 0.02]}, "components": [{"type": "CreateNameUI", "IndexClick": )" + std::to_string(k) +
                   R"(}, {"type": "MeshFilter", "primitive": "Sphere"}, {"type": "MeshRenderer"}]})";
        ++k;
    }
    return R"({"name": ")" + id + R"(", "components": [)" + (overlay ? R"({"type": "LessonTextureID"})" : "") +
           R"(], "children": [{"name": "Model", "transform": {"position": [0, 0.05, 0]},
             "components": [{"type": "MeshCenterFlag"}], "children": [
               {"name": "Ball", "transform": {"scale": [0.1, 0.1, 0.1]},
                "components": [{"type": "MeshFilter", "primitive": "Sphere"}, {"type": "MeshRenderer"}]})" +
           markers + "]}]}";
}

class ScienceTest : public ::testing::Test {
protected:
    ScienceTest() {
        std::filesystem::copy(std::filesystem::path(GLOBE_SOURCE_DIR) / "content/base/resources", content.Path() / "resources",
                              std::filesystem::copy_options::recursive);
        Asset("Text_PSS_ClassData.csv",
              "# Lessons\n"
              "One,一页,One page,整体,太阳,tài yáng,太阳是恒星。\n"
              "Two,两页,Two pages,根@叶,根和茎@empty,gēn hé jīng@empty,根吸收水分。@叶制造养料。\n"
              "Three,三页,Three pages,甲@乙@丙,名甲@名乙@名丙,jiǎ@yǐ@bǐng,描述甲@描述乙@描述丙\n"
              "Gap,缺页,Gap,一@二,名一@名二,yī@èr,描述一@描述二\n");
        Asset("Text_PSS_ClassElementData.csv",
              "# Elements\nTwo_0_0,根,（gēn）,根把植物固定在土里。\nTwo_0_1,茎,empty,茎输送水分。\n");
        Resource("One_0.json", PageModel("One_0", {}));
        Resource("Two_0.json", PageModel("Two_0", {-0.05f, 0.05f}));
        Resource("Two_1.json", PageModel("Two_1", {-0.05f}, true));
        for (int i = 0; i < 3; ++i) Resource("Three_" + std::to_string(i) + ".json", PageModel("Three_" + std::to_string(i), {}));
        Resource("Gap_0.json", PageModel("Gap_0", {}));
        for (const char* clip : {"One_0", "Two_0", "Two_1", "Three_0", "Three_1", "Gap_0", "Two_0_0", "Two_0_1"})
            Clip(std::string("AudioClip_PrimarySchoolScience/") + clip, 20);
        Resource("ScienceScreen.json", R"({"name": "ScienceScreen", "layer": "UI", "rect": {},
          "components": [{"type": "Canvas"}, {"type": "UIPrimarySchoolScience", "UISelect": "UISelect",
                          "UIContent": "UIContent", "OneClick": "UIContent/OneClick", "BackButton": "UIContent/Back"}],
          "children": [
            {"name": "UISelect", "rect": {}, "children": [
              {"name": "One", "rect": {"anchoredPosition": [-600, 0], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILockButton"}]},
              {"name": "Two", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILockButton"}]},
              {"name": "Three", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILockButton"}]},
              {"name": "Gap", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILockButton"}]},
              {"name": "Nothing", "rect": {"anchoredPosition": [600, 0], "sizeDelta": [200, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "UILockButton"}]}]},
            {"name": "UIContent", "active": false, "rect": {}, "children": [
              {"name": "OneClick", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [300, 100]},
               "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "", "method": "OneButtonClick"}]}]},
              {"name": "Back", "rect": {"anchoredPosition": [0, 450], "sizeDelta": [150, 100]},
               "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    }
    ~ScienceTest() override { DataDefine::SortTemp.clear(); }

    // Boots the scene on the folder as it is then; `oneClick` adds the one-click marker.
    void Start(bool oneClick = false) {
        app.reset();
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .frameTime = 0.05f, .boot = false});
        tracker = ScriptedTargetTracker::Install();
        if (oneClick) GameObject::Create("OneClickMarker")->AddComponent<ArSceneOneClick>();
        eye = GameObject::Create("ARCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->nearClipPlane = 0.01f;
        camera = eye->AddComponent<CameraController>();
        Instantiate("ScienceScreen");
        GameObject* target = GameObject::Create("ImageTarget_Globe");
        target->AddComponent<ImageTargetBehaviour>()->TargetName = "Globe";
        target->AddComponent<TrackableConsole>();
        app->Step();
        tracker->PushStatus("Globe", ar::TargetStatus::NO_POSE);  // the report after loading, swallowed
        app->Step();
        screen = app->Find("ScienceScreen(Clone)")->GetComponent<UIPrimarySchoolScience>();
    }

    // Taps a lesson button of the menu and lets the lesson load.
    void Choose(const std::string& lesson) {
        ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UISelect/" + lesson)) << lesson;
        app->Step(3);
    }
    void Found() {
        tracker->PushStatus("Globe", ar::TargetStatus::TRACKED);
        app->Step(2);
    }
    // Chooses a lesson and reveals it through the skip control.
    void Open(const std::string& lesson) {
        Choose(lesson);
        ASSERT_TRUE(app->TapObject("ScienceScreen(Clone)/UIContent/OneClick"));
        app->Step(2);
    }

    void Asset(const std::string& name, const std::string& text) const { content.Write("assets/" + name, text); }
    void Resource(const std::string& name, const std::string& text) const { content.Write("resources/" + name, text); }
    void Clip(const std::string& path, float seconds) const {
        const int rate = 8000;
        Resource(path + ".wav", globe::test::RampWav(static_cast<int>(seconds * rate), rate));
    }

    static UILesson* Lesson() { return UILesson::Instance.Get(); }
    GameObject* View() const { return app->Find("UILesson(Clone)"); }
    bool Shown(const std::string& path) const {
        GameObject* o = app->Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool MenuShown() const { return Shown("ScienceScreen(Clone)/UISelect"); }
    std::string TextOf(const std::string& path) const {
        GameObject* o = app->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text " + path + ">";
    }
    // The clip the lesson's player is sounding, by resource path; empty when silent.
    static std::string Narrating() {
        UILesson* l = Lesson();
        AudioSource* p = l ? l->m_AudioSource.Get() : nullptr;
        return p && p->IsPlaying() && p->Clip() ? p->Clip()->Path() : "";
    }

    globe::test::TempDir content{"globe-science"};
    std::unique_ptr<globe::test::TestApp> app;
    ScriptedTargetTracker* tracker = nullptr;
    GameObject* eye = nullptr;
    CameraController* camera = nullptr;
    UIPrimarySchoolScience* screen = nullptr;
};

}  // namespace globe::app::test
