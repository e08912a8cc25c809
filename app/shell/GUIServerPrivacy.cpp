/*
 * Gates start-up on a stored consent and shows the consent, terms and policy pages from one panel,
 * made on first use. At start-up CheckState either goes to the entry scene or opens page 1; Agree
 * stores the consent, closes the panel and reaches the same scene, again with the language loaded
 * first. Awake fills the labels from text assets of the current language, and SetUIPage later
 * works on that text when it puts in the client company. The shared instance is reset when its
 * panel is destroyed, so the next AddUIPage makes a new one.
 */
#include "app/shell/GUIServerPrivacy.h"

#include "app/content/CsvDialect.h"
#include "app/content/language/Language.h"
#include "app/shell/HyperlinkText.h"
#include "app/shell/StringConsole.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"

#include <unordered_map>

namespace globe::app {
namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so without this return the loop would never
    // end.
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "ab" turns "aa" into "abab" and stops.
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

std::string PageText(const std::string& page) {
    // Page "Terms" in the language named CN reads "Privacy/Terms_CN"; when the asset is not found
    // the result is an empty string.
    auto text = Resources::Load<TextAsset>("Privacy/" + page + "_" + NameOf(Language::Get()));
    return text ? text->Text() : std::string();
}

void Fill(Text* label, const std::string& page) {
    if (!label) return;
    std::string text = PageText(page);
    if (auto* linked = dynamic_cast<HyperlinkText*>(label))
        linked->SetLinkedText(text);
    else
        label->SetText(text);
}

// Not a member task: the page closes as the language loads, and the entry scene still follows.
Task<> EnterWithLanguage() {
    co_await Language::SetLanguage(Language::Get());
    Engine::Current()->Scenes().LoadScene(StringConsole::SceneEnter);
}

}  // namespace

// Both names are read once, during static initialisation, so BuildSettings::Get has to work that
// early.
const std::string GUIServerPrivacy::clientCompany = BuildSettings::Get(BuildSettings::ClientCompany);
const std::string GUIServerPrivacy::developCompany = BuildSettings::Get(BuildSettings::DevelopCompany);

void GUIServerPrivacy::Bind(ClassBinder<GUIServerPrivacy>& b) {
    // Message arguments arrive as strings. Text that is not a number becomes page 0, which closes
    // the panel, and only the exact word "true" counts as agreeing.
    b.Field("PageAgree", &GUIServerPrivacy::PageAgree)
        .Field("PageServer", &GUIServerPrivacy::PageServer)
        .Field("PagePrivacy", &GUIServerPrivacy::PagePrivacy)
        .Field("ScrollbarServer", &GUIServerPrivacy::ScrollbarServer)
        .Field("ScrollbarPrivacy", &GUIServerPrivacy::ScrollbarPrivacy)
        .Field("TextPrivacy", &GUIServerPrivacy::TextPrivacy)
        .Field("TextConsent", &GUIServerPrivacy::TextConsent)
        .Field("TextServer", &GUIServerPrivacy::TextServer)
        .Message("SetUIPage", [](GUIServerPrivacy& p, const std::string& arg) { p.SetUIPage(std::atoi(arg.c_str())); })
        .Message("Agree", [](GUIServerPrivacy& p, const std::string& arg) { p.Agree(arg == "true"); });
}

bool GUIServerPrivacy::UserAgreePrivacy() { return PlayerPrefs::GetInt(AgreePrivacyValue, 0) == 1; }

GUIServerPrivacy* GUIServerPrivacy::Instance() {
    if (!instance) {
        GameObject* panel = Instantiate("GUIServerPrivacy");
        if (!panel) return nullptr;
        instance = panel->GetComponentInChildren<GUIServerPrivacy>(true);
    }
    return instance.Get();
}

void GUIServerPrivacy::AddUIPage(int i) {
    if (auto* panel = Instance()) panel->SetUIPage(i);
}

Task<> GUIServerPrivacy::CheckState() {
    if (UserAgreePrivacy()) {
        co_await Language::SetLanguage(Language::Get());
        Engine::Current()->Scenes().LoadScene(StringConsole::SceneEnter);
        co_return;
    }
    AddUIPage(1);
}

void GUIServerPrivacy::Awake() {
    // The panel opens before the translation table is loaded: its fixed labels come in the device's (or
    // the stored) language from a table of their own, as its texts do.
    std::unordered_map<std::string, std::string> labels;
    // Rows with fewer than two columns are skipped, and of two rows with the same name the first
    // one counts.
    for (const auto& row : CsvDialect::ParseText(PageText("Labels")))
        if (row.size() >= 2) labels.try_emplace(row[0], row[1]);
    for (Text* label : gameObject()->GetComponentsInChildren<Text>(true))
        if (auto it = labels.find(label->gameObject()->Name()); it != labels.end()) label->SetText(it->second);
    // Filled after the fixed labels, so a page text wins if the table also has a row for that
    // label's name.
    Fill(TextConsent.Get(), "Consent");
    Fill(TextServer.Get(), "Terms");
    Fill(TextPrivacy.Get(), "Policy");
}

void GUIServerPrivacy::ReplaceCompany() {
    if (auto* t = TextPrivacy.Get()) {
        // Works on what the label holds now, so Awake must have filled it before; a text without
        // the developer's name goes back unchanged.
        std::string text = t->text();
        ReplaceAll(text, developCompany, clientCompany);
        t->SetText(text);
    }
}

void GUIServerPrivacy::SetUIPage(int i) {
    ReplaceCompany();
    auto show = [](const Ref<GameObject>& page, bool on) {
        if (auto* p = page.Get()) p->SetActive(on);
    };
    switch (i) {
        case 1:
            // A user who has already agreed is not asked again: page 1 then closes the panel.
            if (UserAgreePrivacy()) {
                SetUIPage(0);
                return;
            }
            show(PageAgree, true);
            show(PageServer, false);
            show(PagePrivacy, false);
            break;
        case 2:
            show(PageAgree, false);
            show(PageServer, true);
            if (auto* s = ScrollbarServer.Get()) s->SetValue(1);
            show(PagePrivacy, false);
            break;
        case 3:
            show(PageAgree, false);
            show(PageServer, false);
            show(PagePrivacy, true);
            if (auto* s = ScrollbarPrivacy.Get()) s->SetValue(1);
            break;
        case 0: {
            // This component may sit below the top of the panel, so the walk goes up to the
            // topmost parent; destroying only its own object would leave the rest on screen.
            GameObject* root = gameObject();
            while (root->Parent()) root = root->Parent();
            GameObject::Destroy(root);
            break;
        }
        default: break;
    }
}

// Not a coroutine itself: the consent is stored and the panel closed before the returned task is
// made, and that task uses no member of the panel.
Task<> GUIServerPrivacy::Agree(bool b) {
    if (!b) {
        Application::Quit();
        return Task<>::Completed();
    }
    PlayerPrefs::SetInt(AgreePrivacyValue, 1);
    SetUIPage(0);
    return EnterWithLanguage();
}

void GUIServerPrivacy::OnDestroy() {
    // Only the panel that instance points to may clear it, or a newer panel would be forgotten.
    if (instance.Get() == this) instance.Reset();
}

GLOBE_COMPONENT(GUIServerPrivacy);
GLOBE_STARTUP(GUIServerPrivacyCheckState) { GUIServerPrivacy::CheckState(); }

}  // namespace globe::app
