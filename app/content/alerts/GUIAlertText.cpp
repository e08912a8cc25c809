#include "app/content/alerts/GUIAlertText.h"

#include "app/content/Utf16.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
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
        GameObject::Destroy(toast);
        return;
    }
    alert->AddText(str, liveTime);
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
    return static_cast<float>(Utf16Length(str)) * 48 - static_cast<float>(IsDigitNumber(str)) * 24 + 50;
}

GLOBE_COMPONENT(GUIAlertText);

}  // namespace globe::app
