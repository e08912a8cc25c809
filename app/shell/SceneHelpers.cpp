/*
 * Small independent helpers, of which only the overlay keeps state between frames: a countdown
 * that serves as its alpha.
 */
#include "app/shell/SceneHelpers.h"

#include "engine/backend/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

void ShowVersion::Bind(ClassBinder<ShowVersion>& b) { b.Field("TextVersion", &ShowVersion::TextVersion); }

void ShowVersion::Start() {
    if (auto* t = TextVersion.Get()) t->SetText("Version " + Application::Version());
}

void UILodaing::Bind(ClassBinder<UILodaing>& b) { b.Field("RawImageLoading", &UILodaing::RawImageLoading); }

void UILodaing::Update() {
    // The countdown runs from 2 at 2 a second, and the cap hides its first half: after 0.25 s it
    // is 1.5, drawn as 1; after 0.75 s it is 0.5, drawn as 0.5.
    alpha -= Time::DeltaTime() * 2;
    if (auto* raw = RawImageLoading.Get()) raw->color = Color(1, 1, 1, std::min(alpha, 1.0f));
    if (alpha <= 0) {
        gameObject()->SetActive(false);
        // Colour and countdown are reset while hidden, so the next showing starts opaque.
        if (auto* raw = RawImageLoading.Get()) raw->color = Color::white;
        alpha = LoadingTime * 2;
    }
}

std::shared_ptr<Template> TemplateLoader::Load(const std::string& name) { return Resources::Load<Template>(name); }

GLOBE_COMPONENT(ShowVersion);
GLOBE_COMPONENT(UILodaing);

}  // namespace globe::app
