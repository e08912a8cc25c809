/*
 * Opens the globe model chooser and turns a chosen model name into a scene load. SetEarthType
 * stores the name first and then, in the callback given to DataGlobal::TryLoad, starts the tracker
 * and loads the scene that DataTargetSize names. Instance tells whether a chooser is open: Add
 * sets it, and OnDestroy or an engine start resets it.
 */
#include "app/shell/GUISetArTarget.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/shell/ArTrackerBoot.h"
#include "app/shell/DataGlobal.h"
#include "app/shell/DataTargetSize.h"
#include "app/shell/LoadingWidth.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void GUISetArTarget::Bind(ClassBinder<GUISetArTarget>& b) {
    b.Message("SetEarthType", &GUISetArTarget::SetEarthType).Message("CloseUI", &GUISetArTarget::CloseUI);
}

GUISetArTarget* GUISetArTarget::Add() { return Add("GUISetArTarget_" + NameOf(Language::Get())); }

GUISetArTarget* GUISetArTarget::Add(const std::string& templateName) {
    GameObject* chooser = Instantiate(templateName);
    if (!chooser) return nullptr;
    auto* c = chooser->GetComponentInChildren<GUISetArTarget>(true);
    if (!c) Log::Error("the chooser template {} has no GUISetArTarget", templateName);
    Instance = c;
    return c;
}

void GUISetArTarget::SetEarthType(const std::string& state) {
    DataTargetSize::SetCurrentEarthType(state);
    // The name is captured by value and no member is used, so the callback does not depend on the
    // chooser still being there.
    DataGlobal::TryLoad([state] {
        ArTrackerBoot::Initialize();
        if (Resources::Exists(state, Template::Kind))
            LoadingWidth::Load(DataTargetSize::GetSceneLoadName());
        else
            GUIAlertText::Add("请选择地球仪型号!");
    });
}

void GUISetArTarget::CloseUI() { GameObject::Destroy(gameObject()); }

void GUISetArTarget::OnDestroy() {
    // If another chooser has taken over Instance, it must stay set, or IsExist would miss the open
    // one.
    if (Instance.Get() == this) Instance.Reset();
}

GLOBE_COMPONENT(GUISetArTarget);
GLOBE_ON_ENGINE_START(GUISetArTargetState) { GUISetArTarget::Instance.Reset(); }

}  // namespace globe::app
