/*
 * Puts a short message on screen: the text is cut to one line, set into a new template instance,
 * given a background sized to it and scheduled for removal. The three-argument Add does the work
 * and the one-argument Add supplies its defaults. AddText takes its text as it is, so the cutting
 * in OneLine has to come first. The engine start hook at the end reports unsaved settings by the
 * same route.
 */
#include "app/content/alerts/GUIAlertText.h"

#include "app/content/Utf16.h"
#include "app/content/Utf8.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

#include <regex>

namespace globe::app {

void GUIAlertText::Bind(ClassBinder<GUIAlertText>& b) {
    b.Field("m_RectTransform", &GUIAlertText::m_RectTransform)
        .Field("WarningContent", &GUIAlertText::WarningContent)
        .Message("CloseUI", &GUIAlertText::CloseUI);
}

void GUIAlertText::Add(const std::string& str) { Add(str, 2, "GUIAlertText"); }

void GUIAlertText::Add(const std::string& str, float liveTime, const std::string& templateName) {
    GameObject* toast = Instantiate(templateName);
    if (!toast) return;
    auto* alert = toast->GetComponentInChildren<GUIAlertText>(true);
    if (!alert) {
        Log::Error("the toast template {} has no GUIAlertText", templateName);
        // AddText would have scheduled the removal, so an instance without the component has to be
        // destroyed here.
        GameObject::Destroy(toast);
        return;
    }
    alert->AddText(OneLine(str), liveTime);
}

std::string GUIAlertText::OneLine(const std::string& str) {
    const std::string text = Utf8::Decode(str.substr(0, str.find_first_of("\r\n")));
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. When the
        // count reaches 101, i is at that character's lead byte, so the cut leaves 100 whole
        // characters.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > MaxCharacters) return text.substr(0, i) + "…";
    }
    return text;
}

void GUIAlertText::AddText(const std::string& str, float liveTime) {
    if (auto* label = WarningContent.Get()) label->SetText(str);
    if (auto* rect = m_RectTransform.Get()) rect->SetSizeDelta({BackgroundWidth(str), 100});
    if (liveTime > 0) GameObject::Destroy(gameObject(), liveTime);
}

void GUIAlertText::CloseUI() { GameObject::Destroy(gameObject()); }

int GUIAlertText::IsDigitNumber(const std::string& str) {
    static const std::regex pattern("[0-9a-zA-Z]");
    return static_cast<int>(std::distance(std::sregex_iterator(str.begin(), str.end(), pattern), std::sregex_iterator()));
}

float GUIAlertText::BackgroundWidth(const std::string& str) {
    // "OK 5" has four characters, three of them letters or digits: 4 * 48 - 3 * 24 + 50 = 170.
    return static_cast<float>(Utf16Length(str)) * 48 - static_cast<float>(IsDigitNumber(str)) * 24 + 50;
}

GLOBE_COMPONENT(GUIAlertText);

}  // namespace globe::app

// Settings that could not be written are said once, while the old file stays as it was.
GLOBE_ON_ENGINE_START(SettingsNotSavedToast) {
    if (auto* engine = globe::Engine::Current())
        engine->OnSettingsNotSaved().Add([] { globe::app::GUIAlertText::Add(globe::app::GUIAlertText::SettingsNotSaved); });
}
