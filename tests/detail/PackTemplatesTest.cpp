// The detail templates of the built content pack: every one loads without a problem, each model
// template names an item of its category's table, and the quiz texts fill every question.
#include "app/content/DataDefine.h"
#include "app/detail/Detail.h"
#include "app/detail/GUIDetailQuestionsAnswers.h"
#include "tests/support/TestApp.h"

#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace globe::app::test {
namespace {

// Checks the built pack itself and not a scratch folder, so a failure here points at content as
// well as code. One test collects template paths from the pack's folders, then loads each and
// instantiates the models; the other opens the quiz once per language and reads its questions.
// Both create a TestApp before they touch resources or views.
TEST(DetailPack, TheViewAndModelTemplatesLoadCleanlyAndNameRealItems) {
    globe::test::TestApp app({.boot = false});
    const std::filesystem::path resources = Resources::Root();
    std::vector<std::string> paths = {"GUIDetailStandard", "GUIDetailImageText", "GUIDetailQuestionsAnswers", "DetailCamera"};
    int models = 0;
    for (const char* category : {"Terrain", "Universe"}) {
        std::ifstream table(resources.parent_path() / "assets" / (std::string("Text_") + category + "_CN.csv"));
        std::stringstream text;
        text << table.rdbuf();
        for (const auto& entry : std::filesystem::directory_iterator(resources / (std::string("Blueprint") + category))) {
            if (entry.path().extension() != ".json") continue;
            const std::string stem = entry.path().stem().string();
            // Cuts six characters, so Model_Everest gives Everest. Files in these folders must
            // follow that naming, and a stem shorter than the prefix would throw.
            const std::string id = stem.substr(std::string("Model_").size());
            // The newline and comma make the id match a whole first field: "Ever" does not match
            // the Everest row. An item on the table's very first line would not be found, as no
            // newline precedes it.
            EXPECT_NE(text.str().find("\n" + id + ","), std::string::npos) << category << " has no item " << id;
            paths.push_back(std::string("Blueprint") + category + "/" + stem);
            ++models;
        }
    }
    // Keeps the test from passing on folders that hold hardly any models.
    EXPECT_GE(models, 12);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto t = Resources::Load<Template>(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Problems(), std::vector<std::string>{});
        if (path.starts_with("Blueprint")) {
            GameObject* model = t->Instantiate();
            auto* detail = model->GetComponent<Detail>();
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->GetViewName(), "GUIDetailStandard");
            // The loop never steps the app, so the model is removed at once.
            GameObject::DestroyImmediate(model);
        }
    }
}

TEST(DetailPack, TheQuizTextsFillEveryQuestionInBothLanguages) {
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        globe::test::TestApp app({.locale = locale, .boot = false});
        auto* quiz = GUIDetailQuestionsAnswers::Add();
        ASSERT_NE(quiz, nullptr);
        app.Step();
        // One slot for each id from 0 to 128. The size does not prove that texts were found, so
        // the loop checks each slot.
        ASSERT_EQ(quiz->Questions().size(), 129u);
        for (const auto& q : quiz->Questions()) {
            EXPECT_FALSE(q.QuestionContent.empty()) << q.QuestionIndex;
            EXPECT_FALSE(q.AnswerAContent.empty()) << q.QuestionIndex;
            EXPECT_FALSE(q.AnswerBContent.empty()) << q.QuestionIndex;
            // Answers count from 0 for A, so 2 is valid only where answer C has text.
            EXPECT_TRUE(q.TheRightAnswer >= 0 && q.TheRightAnswer <= (q.AnswerCContent.empty() ? 1 : 2)) << q.QuestionIndex;
        }
    }
}

}  // namespace
}  // namespace globe::app::test
