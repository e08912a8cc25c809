/*
 * Checks how JSON templates become objects: components are made by class name, their fields filled
 * through each class's Bind, and references and resources resolved before Awake runs. The fixture
 * writes a small content folder and boots an app on it, which opens SceneA. Further tests cover
 * scene loads, both immediate and asynchronous, including waiting for files still being fetched.
 * The rest deal with faulty content: mistakes are collected as problems or logged once, while
 * whatever can be loaded still is.
 */
#include "tests/scene/Recorder.h"
#include "tests/support/TestApp.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace globe::test {

enum class Mood { Calm, Busy, Asleep };

// Has one field of each kind a template can fill: references to a component and to an object, a
// resource, lists, plain values, small structs and an enum.
class Panel : public Component {
public:
    Ref<Recorder> Target;
    Ref<GameObject> ButtonClose;
    std::shared_ptr<TextAsset> Story;
    std::vector<Ref<GameObject>> Items;
    std::vector<std::string> Names;
    std::string Title;
    int Count = 0;
    float Speed = 0;
    bool Loud = false;
    Color Tint;
    Vector3 Offset;
    Rect Area;
    Mood State = Mood::Calm;
    // This and the flag below are not bound, so a template cannot set them; only the code of this
    // class does.
    std::string lastMessage;
    bool wiredAtAwake = false;

    // The names given here are the keys a template may use. A key that is not bound, such as
    // Colour in Broken.json, is reported as a problem. Message makes a method reachable by name
    // through SendMessage.
    static void Bind(ClassBinder<Panel>& b) {
        b.Field("Target", &Panel::Target)
            .Field("ButtonClose", &Panel::ButtonClose)
            .Field("Story", &Panel::Story)
            .Field("Items", &Panel::Items)
            .Field("Names", &Panel::Names)
            .Field("Title", &Panel::Title)
            .Field("Count", &Panel::Count)
            .Field("Speed", &Panel::Speed)
            .Field("Loud", &Panel::Loud)
            .Field("Tint", &Panel::Tint)
            .Field("Offset", &Panel::Offset)
            .Field("Area", &Panel::Area)
            .Field("State", &Panel::State)
            .Message("OnResult", &Panel::OnResult);
    }
    // True only if all three were already set when Awake ran, which a check after Instantiate
    // could not tell.
    void Awake() override { wiredAtAwake = Target && ButtonClose && Story; }
    void OnResult(const std::string& text) { lastMessage = text; }
};

class FancyPanel : public Panel {
public:
    int Extra = 0;
    // This Bind hides Panel's, so Inherit is what brings in Panel's fields and its OnResult
    // message. Without it only Extra would be known.
    static void Bind(ClassBinder<FancyPanel>& b) { b.Inherit<Panel>().Field("Extra", &FancyPanel::Extra); }
};

}  // namespace globe::test

// The names stand in the order of the enumerators: "Asleep" is third and reads back as
// Mood::Asleep. A new enumerator needs its name at the same place.
GLOBE_ENUM_NAMES(globe::test::Mood, "Calm", "Busy", "Asleep");

namespace globe::test {

// Makes the class known by its name, so that "type" in a template can find it.
GLOBE_COMPONENT(Panel);
GLOBE_COMPONENT(FancyPanel);
GLOBE_COMPONENT(Recorder);

namespace {

// Reference paths start at this template's root, and the empty path is the root itself. They name
// children that come later in the text, so they can be resolved only once the whole tree is made.
// Icon pulls in the second template below, with a name and position of its own.
constexpr const char* kDialog = R"({
  "name": "GUIDialog",
  "layer": "UI",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ {
    "type": "FancyPanel", "Target": "Body/Label", "ButtonClose": "Body/ButtonClose", "Story": "Texts/story",
    "Items": ["Body", "Body/Label", ""], "Names": ["a", "b"], "Title": "你好", "Count": 3, "Speed": 1.5,
    "Loud": true, "Tint": "#FF000080", "Offset": [1, 2, 3], "Area": [0, 0.25, 0.5, 0.75], "State": "Asleep", "Extra": 7 } ],
  "children": [
    { "name": "Body", "rect": { "anchoredPosition": [10, 20], "sizeDelta": [300, 200] },
      "children": [
        { "name": "Label", "components": [ { "type": "Recorder" } ] },
        { "name": "ButtonClose", "active": false },
        { "template": "IconButton", "name": "Icon", "transform": { "position": [0, 5, 0] } } ] } ]
})";

// Its Target path starts at this template's own root, so it must find Face wherever the template
// is nested.
constexpr const char* kIcon = R"({
  "name": "IconButton",
  "transform": { "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [ { "type": "Panel", "Target": "Face" } ],
  "children": [ { "name": "Face", "components": [ { "type": "Recorder" } ] } ]
})";

class TemplateTest : public ::testing::Test {
protected:
    // The files must be in place before the app is made, because booting reads Scenes.json and
    // opens the first scene listed. The journal is cleared last, since the Recorder in SceneA has
    // already written to it by then.
    TemplateTest() {
        content.Write("resources/GUIDialog.json", kDialog);
        content.Write("resources/IconButton.json", kIcon);
        content.Write("resources/Texts/story.txt", "once upon a time");
        // Holds four separate mistakes: an unknown class, an unknown field, text where a whole
        // number belongs, and a path that leads to no object.
        content.Write("resources/Broken.json", R"({"name": "Broken", "components": [
            {"type": "NoSuchThing"}, {"type": "Panel", "Colour": "red", "Count": "three", "Target": "Nowhere"}]})");
        content.Write("resources/Scenes.json", R"({"scenes": ["SceneA", "SceneB"]})");
        content.Write("resources/Scenes/SceneA.json",
                      R"({"children": [{"name": "A1", "components": [{"type": "Recorder"}]}, {"name": "A2"}]})");
        content.Write("resources/Scenes/SceneB.json", R"({"children": [{"name": "B1"}]})");
        app = std::make_unique<TestApp>(TestAppOptions{.content = content.Path()});
        Journal().clear();
    }
    // Declared before the app, so it is made first and destroyed last: the folder outlasts the app
    // that reads from it.
    TempDir content{"globe-content"};
    std::unique_ptr<TestApp> app;
};

TEST_F(TemplateTest, InstanceWiresFieldsReferencesAndResourcesBeforeAwake) {
    GameObject* dialog = Instantiate("GUIDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), "GUIDialog(Clone)");
    EXPECT_EQ(dialog->Layer(), 5);
    auto* panel = dialog->GetComponent<FancyPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->wiredAtAwake);
    EXPECT_EQ(panel->Target.Get(), dialog->transform()->Find("Body/Label")->gameObject()->GetComponent<Recorder>());
    EXPECT_EQ(panel->ButtonClose->Name(), "ButtonClose");
    // A reference may point at a hidden object; being inactive does not make it unset.
    EXPECT_FALSE(panel->ButtonClose->ActiveSelf());
    EXPECT_EQ(panel->Story->Text(), "once upon a time");
    ASSERT_EQ(panel->Items.size(), 3u);
    EXPECT_EQ(panel->Items[2].Get(), dialog);  // "" is the root
    EXPECT_EQ(panel->Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(panel->Title, "你好");
    EXPECT_EQ(panel->Count, 3);
    EXPECT_FLOAT_EQ(panel->Speed, 1.5f);
    EXPECT_TRUE(panel->Loud);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(panel->Tint.a, 128 / 255.0f, 1e-3);
    EXPECT_EQ(panel->Offset, Vector3(1, 2, 3));
    EXPECT_EQ(panel->Area.y, 0.25f);
    EXPECT_EQ(panel->Area.height, 0.75f);
    EXPECT_EQ(panel->State, Mood::Asleep);
    EXPECT_EQ(panel->Extra, 7);

    auto* body = dialog->transform()->Find("Body");
    // Body has a "rect" entry, which gives it a RectTransform in place of a plain Transform.
    ASSERT_NE(dynamic_cast<RectTransform*>(body), nullptr);
    EXPECT_EQ(static_cast<RectTransform*>(body)->SizeDelta(), Vector2(300, 200));

    // The nested template keeps its own references, resolved inside its own file.
    Transform* icon = dialog->transform()->Find("Body/Icon");
    ASSERT_NE(icon, nullptr);
    // The position comes from the entry in the dialog, while scale and rotation come from the
    // icon's own file: the entry overrides only what it names.
    EXPECT_EQ(icon->LocalPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(icon->LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(icon->LocalEulerAngles().y, 90, 1e-3);
    auto* iconPanel = icon->gameObject()->GetComponent<Panel>();
    EXPECT_EQ(iconPanel->Target->gameObject()->Name(), "Face");

    // Objects awaken in tree order, each with Awake directly followed by OnEnable. ButtonClose is
    // hidden and has no Recorder, so it adds nothing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Label.Awake", "Label.OnEnable", "Face.Awake", "Face.OnEnable"}));
}

TEST_F(TemplateTest, ProblemsAreReportedAndTheRestStillLoads) {
    auto broken = Resources::Load<Template>("Broken");
    ASSERT_NE(broken, nullptr);
    auto problems = broken->Problems();
    auto has = [&](const char* text) {
        for (auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no component class named NoSuchThing"));
    EXPECT_TRUE(has("Panel has no field Colour"));
    EXPECT_TRUE(has("expected a whole number"));
    EXPECT_TRUE(has("no object at path \"Nowhere\""));
    EXPECT_TRUE(Resources::Load<Template>("GUIDialog")->Problems().empty());
    EXPECT_NE(Instantiate("Broken"), nullptr);
    // Neither a name climbing out with ".." nor an absolute path finds anything.
    EXPECT_EQ(Instantiate("../outside"), nullptr);
    EXPECT_FALSE(Resources::Exists("/etc/passwd", Template::Kind));
}

TEST_F(TemplateTest, MessagesReachTheNamedObjectsHandlers) {
    GameObject* dialog = Instantiate("GUIDialog");
    // Find goes by the current name, which after Instantiate would be "GUIDialog(Clone)".
    dialog->SetName("Bridge");
    GameObject::Find("Bridge")->SendMessage("OnResult", "true");
    EXPECT_EQ(dialog->GetComponent<FancyPanel>()->lastMessage, "true");
    // False tells the caller that no component on the object has a handler of that name.
    EXPECT_FALSE(GameObject::Find("Bridge")->SendMessage("NoSuchMethod", "x"));
}

TEST_F(TemplateTest, SceneLoadReplacesSceneObjectsAndKeepsKeptOnes) {
    auto& scenes = app->GetEngine().Scenes();
    EXPECT_EQ(scenes.ActiveScene(), "SceneA");
    ASSERT_NE(GameObject::Find("A1"), nullptr);
    GameObject* kept = GameObject::Create("Music");
    // Without this the object would go with SceneA. The same pointer is compared after both loads,
    // so it must be kept and not made anew.
    kept->KeepAcrossSceneLoads();
    Ref<GameObject> a1(GameObject::Find("A1"));

    EXPECT_FALSE(scenes.CanLoad("SceneMissing"));
    scenes.LoadScene("SceneB");
    EXPECT_TRUE(a1);  // takes effect at the end of the frame
    app->Step();
    EXPECT_FALSE(a1);
    EXPECT_NE(GameObject::Find("B1"), nullptr);
    EXPECT_EQ(GameObject::Find("Music"), kept);
    EXPECT_EQ(scenes.ActiveScene(), "SceneB");

    auto op = scenes.LoadSceneAsync("SceneA");
    ASSERT_NE(op, nullptr);
    // Holds the load just before the switch: progress stays at 0.9 and the old scene remains until
    // this is set to true, after which one frame completes it.
    op->allowSceneActivation = false;
    app->Step(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(GameObject::Find("B1"), nullptr);
    op->allowSceneActivation = true;
    app->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("B1"), nullptr);
    EXPECT_NE(GameObject::Find("A1"), nullptr);
    EXPECT_EQ(GameObject::Find("Music"), kept);
}

// The browser build fetches a module's files when it opens: both kinds of load wait, the old scene
// running on, until the files are in, and go ahead the frame they are.
TEST_F(TemplateTest, SceneLoadsWaitForTheirFiles) {
    auto& scenes = app->GetEngine().Scenes();
    std::map<std::string, int> asked;
    bool filesIn = false;
    // Asked once per frame while a load waits, which is why three steps give a count of 3. SceneA
    // always counts as ready here.
    scenes.SetContentReady([&](const std::string& scene) {
        ++asked[scene];
        return filesIn || scene == "SceneA";
    });
    scenes.LoadScene("SceneB");
    app->Step(3);
    EXPECT_FALSE(scenes.ReplacedAtFrameEnd()) << "the old scene must still be drawn while the files come";
    EXPECT_EQ(scenes.ActiveScene(), "SceneA");
    EXPECT_NE(GameObject::Find("A1"), nullptr);
    EXPECT_EQ(asked["SceneB"], 3);
    filesIn = true;
    app->Step();
    EXPECT_EQ(scenes.ActiveScene(), "SceneB");

    filesIn = false;
    auto op = scenes.LoadSceneAsync("SceneA");
    ASSERT_NE(op, nullptr);
    // Replaced after the load was begun but before any step: the earlier function would have
    // called SceneA ready. The waiting load has to ask the one set now.
    scenes.SetContentReady([&](const std::string&) { return filesIn; });
    app->Step(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(GameObject::Find("B1"), nullptr);
    filesIn = true;
    app->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("A1"), nullptr);
    // The function refers to local variables of this test, while the app lives on until the
    // fixture is torn down, so it must be removed here.
    scenes.SetContentReady(nullptr);
}

// A content author's slips of type end as problems naming the file and the field, never as the JSON
// library's type error (which once aborted the program when it met the first scene).
TEST_F(TemplateTest, SlipsOfTypeAreProblemsNamingTheFileAndField) {
    std::string error;
    // A wrong name at the root makes the whole parse fail with an error. The same slip in a child,
    // as below, is only a problem, and the rest still loads.
    EXPECT_EQ(Template::Parse(R"({"name": 5, "children": []})", "Scenes/SceneFirst", &error), nullptr);
    EXPECT_NE(error.find("\"name\""), std::string::npos) << error;

    // Children 7 and ["a"] are not objects, 12 is not text, and 1e300 is far beyond what an int
    // can hold.
    content.Write("resources/Slips.json", R"({"name": "Slips", "children": [
        7, {"name": 12}, {"name": "Big", "components": [{"type": "Panel", "Count": 1e300}]}, ["a"]]})");
    auto slips = Resources::Load<Template>("Slips");
    ASSERT_NE(slips, nullptr);
    // The problems must be found whether the file is checked as a scene or as an ordinary
    // template.
    for (bool asScene : {false, true}) {
        const auto problems = slips->Problems(asScene);
        auto has = [&](const char* text) {
            // Finding the prefix at position 0 means that the problem begins with the file's name.
            for (auto& p : problems)
                if (p.rfind("Slips: ", 0) == 0 && p.find(text) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(has("a child that is not an object: 7")) << asScene;
        EXPECT_TRUE(has("a child that is not an object: [\"a\"]")) << asScene;
        EXPECT_TRUE(has("\"name\" must be text, not 12")) << asScene;
        EXPECT_TRUE(has("Panel.Count: ")) << asScene;
    }
    GameObject* made = Instantiate("Slips");
    ASSERT_NE(made, nullptr);
    // Big is made although its Count could not be read.
    EXPECT_NE(GameObject::Find("Big"), nullptr);
}

// A template reached through a link that leads out of the pack reads as missing.
TEST_F(TemplateTest, ALinkOutOfThePackReadsAsMissing) {
    TempDir outside{"globe-outside"};
    outside.Write("Evil.json", R"({"name": "Evil"})");
    std::filesystem::create_symlink(outside.Path() / "Evil.json", content.Path() / "resources" / "Evil.json");
    content.Write("resources/Inside.json", R"({"name": "Inside"})");
    // A link that stays inside the pack must go on working, so it is where a link leads that
    // counts, not that it is one.
    std::filesystem::create_symlink(content.Path() / "resources" / "Inside.json",
                                    content.Path() / "resources" / "Alias.json");
    EXPECT_FALSE(Resources::Exists("Evil", Template::Kind));
    EXPECT_EQ(Resources::Load<Template>("Evil"), nullptr);
    EXPECT_NE(Resources::Load<Template>("Alias"), nullptr);
}

// A missing or damaged content file logs one warning naming it, however often it is asked for.
TEST_F(TemplateTest, AMissingOrDamagedContentFileLogsOneWarningNamingIt) {
    // Begins like a PNG file but has no image behind it, so the file is found and only reading it
    // fails.
    content.Write("resources/Damaged.png", "\x89PNG\r\n\x1a\n not really");
    Log::ClearRecent();
    // Three rounds of both loads: the first logs the warnings, and the later ones return null
    // silently.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Gone"), nullptr);
        EXPECT_EQ(Resources::Load<Texture>("Damaged"), nullptr);
    }
    size_t gone = 0, damaged = 0;
    for (const auto& line : Log::Recent()) {
        if (line.find("AudioClip AudioClips/Gone is missing or damaged") != std::string::npos) ++gone;
        if (line.find("Texture Damaged is missing or damaged") != std::string::npos) ++damaged;
    }
    EXPECT_EQ(gone, 1u);
    EXPECT_EQ(damaged, 1u);
}

// A file still on its way (the browser build fetches a module's files in the background) is no content
// fault: no warning while it is coming, and the usual one once it is missing for good.
TEST_F(TemplateTest, AFileOnItsWayIsNotReportedMissing) {
    std::vector<std::string> asked;
    bool coming = true;
    // Called with the name as the caller gave it, without folder or extension.
    Resources::SetOnTheWay([&](std::string_view name) {
        asked.emplace_back(name);
        return coming;
    });
    Log::ClearRecent();
    auto warnings = [] {
        size_t n = 0;
        for (const auto& line : Log::Recent())
            if (line.find("AudioClip AudioClips/Later is missing or damaged") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Later"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Later"), nullptr);
    EXPECT_EQ(warnings(), 0u);
    // Both loads asked, so a miss is not remembered while the file is coming; otherwise it could
    // not be found once it arrives.
    EXPECT_EQ(asked, (std::vector<std::string>{"AudioClips/Later", "AudioClips/Later"}));
    coming = false;
    // The earlier silent misses must not count as already reported, or this one would log nothing.
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClips/Later"), nullptr);
    EXPECT_EQ(warnings(), 1u);
    // The function holds references to this test's local variables and would otherwise be called
    // after they are gone.
    Resources::SetOnTheWay(nullptr);
}

}  // namespace
}  // namespace globe::test
