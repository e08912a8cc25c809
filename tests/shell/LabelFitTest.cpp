// Every fixed label of every screen in both languages: shown in its template's layout with the texts
// the language gives it, a label without best fit must hold its text, neither taller than its rect
// nor with a word wider than a line (which the wrap would break in the middle, as "Photogra / ph").
// Screens with an upright layout are also checked in a phone held upright.
#include "app/content/language/Language.h"
#include "app/shell/PortraitLayout.h"
#include "tests/support/TestApp.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace globe::app {
namespace {

using test::TestApp;
using test::TestAppOptions;

// The screen templates: every template of the pack's resources folder with a canvas at its root.
std::vector<std::string> ScreenTemplates() {
    std::vector<std::string> out;
    const std::filesystem::path folder = std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources";
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string head = text.str().substr(0, 400);
        if (head.find("\"Canvas\"") != std::string::npos) out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string PathOf(const Transform* t) {
    std::string path = t->gameObject()->Name();
    for (t = t->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

// The labels of `root` that do not hold their text; `ruler` measures single words.
std::vector<std::string> Overflowing(GameObject* root, Text& ruler) {
    std::vector<std::string> out;
    for (Text* t : root->GetComponentsInChildren<Text>(true)) {
        if (t->bestFit || t->PlainText().empty() || t == &ruler) continue;
        const Vector2 size = t->rectTransform()->Size();
        if (size.x <= 0 || size.y <= 0) continue;
        const std::string where = PathOf(t->transform()) + " \"" + t->PlainText() + "\"";
        if (t->PreferredHeight() > size.y * 1.05f + 2) out.push_back("too tall: " + where);
        if (!t->wrap) {
            if (t->PreferredWidth() > size.x + 2) out.push_back("too wide: " + where);
            continue;
        }
        ruler.fontSize = t->fontSize;
        ruler.bold = t->bold;
        std::istringstream words(t->PlainText());
        for (std::string word; words >> word;) {
            ruler.SetText(word);
            // Chinese runs have no spaces and wrap between any two characters; only Latin words matter.
            if (static_cast<unsigned char>(word[0]) < 0x80 && ruler.PreferredWidth() > size.x + 2) {
                out.push_back("word cut: " + where);
                break;
            }
        }
    }
    return out;
}

TEST(LabelFitTest, EveryFixedLabelOfEveryScreenHoldsItsTextInBothLanguages) {
    const auto screens = ScreenTemplates();
    ASSERT_GT(screens.size(), 20u);
    for (const char* locale : {"zh-CN", "en-US"}) {
        TestApp app(TestAppOptions{.locale = locale, .frameTime = 0.05f, .boot = false});
        Language::SetLanguage(Language::Get());
        app.Step(3);
        GameObject* holder = GameObject::Create("Ruler");
        holder->AddComponent<RectTransform>();
        Text* ruler = holder->AddComponent<Text>();
        ruler->wrap = false;
        const Vector2 landscape = app.Backend().screenSize;
        for (const std::string& screen : screens) {
            for (const Vector2 size : {landscape, Vector2{390, 844}}) {
                SCOPED_TRACE(screen + " in " + locale + " at " + std::to_string(int(size.x)) + "x" +
                             std::to_string(int(size.y)));
                app.Backend().screenSize = size;
                GameObject* o = Instantiate(screen);
                if (!o) break;
                const bool upright = o->GetComponent<PortraitLayout>() != nullptr;
                if (size.y > size.x && !upright) {
                    GameObject::Destroy(o);
                    app.Step();
                    break;
                }
                app.Step(3);
                EXPECT_EQ(Overflowing(o, *ruler), std::vector<std::string>{});
                GameObject::Destroy(o);
                app.Step();
            }
        }
        app.Backend().screenSize = landscape;
    }
}

}  // namespace
}  // namespace globe::app
