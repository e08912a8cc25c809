#pragma once
// A headless engine on a scratch content folder holding the repository's templates, small content
// tables of landforms, and narration clips of chosen lengths, so tests decide which clips exist.
#include "app/content/DataDefine.h"
#include "app/detail/GUIDetail.h"
#include "app/globe/ArCamera.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace globe::app::test {

class DetailTest : public ::testing::Test {
protected:
    DetailTest() {
        std::filesystem::copy(std::filesystem::path(GLOBE_SOURCE_DIR) / "content/base/resources", content.Path() / "resources",
                              std::filesystem::copy_options::recursive);
        WriteAsset("Text_Terrain_CN.csv",
                   "# Landforms\nEverest,珠穆朗玛峰,Mount Everest,世界最高峰。\nSahara,撒哈拉沙漠,Sahara Desert,世界最大的热带沙漠。\n");
        WriteAsset("Text_Terrain_EN.csv",
                   "# Landforms\nEverest,Mount Everest,珠穆朗玛峰,The highest mountain.\nSahara,Sahara Desert,撒哈拉沙漠,The largest hot desert.\n");
        WriteAsset("Text_Language.csv",
                   "# id, Chinese, English\nClose,关闭,Close\nReplay,重播,Replay\nCameraMode,实景拍照,Camera\n"
                   "ModelMode,返回模型,Model\nQuestionsAnswers,知识问答,Quiz\nQuizFinished,答完了,All done\n"
                   "QuizAgain,再答一遍,Play again\nExit,退出,Exit\n11,已保存,Saved\n12,失败,Failed\n");
    }
    ~DetailTest() override { DataDefine::SortTemp.clear(); }

    // Call after writing content files: the engine reads the folder as it is then.
    void Start(const std::string& locale = "zh-CN") {
        app.reset();  // one engine at a time
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .locale = locale, .frameTime = 0.05f, .boot = false});
    }

    void WriteAsset(const std::string& name, const std::string& text) const { content.Write("assets/" + name, text); }
    void WriteResource(const std::string& name, const std::string& text) const { content.Write("resources/" + name, text); }
    // A narration clip of `seconds` at the resource path (without extension).
    void WriteClip(const std::string& path, float seconds) const {
        const int rate = 8000;
        WriteResource(path + ".wav", globe::test::RampWav(static_cast<int>(seconds * rate), rate));
    }

    // Opens the view of `id` in `category`, counting the caller's close action.
    bool Open(const std::string& category, const std::string& id) {
        DataDefine::SortTemp = category;
        return GUIDetail::TryCreate(id, [this] { ++closed; });
    }

    // An AR camera with a background, as the main AR scene has.
    GameObject* AddArCamera() {
        GameObject* bg = GameObject::Create("Bg");
        GameObject* camera = GameObject::Create("ArCamera");
        camera->AddComponent<ArCamera>()->Bg = bg;
        return bg;
    }

    std::string TextOf(const std::string& path) const {
        GameObject* o = app->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no label " + path + ">";
    }
    // The clip the view's player holds, by resource path; empty when none.
    static std::string ClipOf(GameObject* view) {
        auto* player = view ? view->GetComponent<AudioSource>() : nullptr;
        return player && player->Clip() && player->IsPlaying() ? player->Clip()->Path() : "";
    }

    globe::test::TempDir content{"globe-detail"};
    std::unique_ptr<globe::test::TestApp> app;
    int closed = 0;
};

}  // namespace globe::app::test
