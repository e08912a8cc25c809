/*
 * Turns a tapped icon into one open detail view. TryCreate looks for the item's model template and
 * asks its Detail for the view's name, or picks a view by category, then hands model, id and close
 * action to the view's Create. The static `sole` refers to the open view and blocks a second one.
 * Views give the close action and the model to KeepForClose, and Close uses both.
 */
#include "app/detail/GUIDetail.h"

#include "app/content/DataDefine.h"
#include "app/content/alerts/DamagedContentNotice.h"
#include "app/content/alerts/GUIAlertText.h"
#include "app/detail/Detail.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace globe::app {
namespace {

// The view of an item without a model template.
std::string FallbackView(const std::string& category) {
    if (category == "VR") return "GUIDetailVR";
    if (category == "WorldSection") return "GUIDetailWorldSection";
    if (category == "Weather") return "GUIDetailWeather";
    if (category == "Humanity") return "GUIDetailCountry";
    return "GUIDetailImageText";
}

}  // namespace

void GUIDetail::Create(GameObject*, const std::string&, std::function<void()>) {}

void GUIDetail::KeepForClose(std::function<void()> close, GameObject* model) {
    closeAction = std::move(close);
    closedModel = model;
}

// The flag is set before the callbacks run, so a `close` or OnClosing that calls Close again
// returns at once instead of running everything twice.
void GUIDetail::Close() {
    if (closing) return;
    closing = true;
    if (closeAction) closeAction();
    OnClosing();
    if (GameObject* m = closedModel.Get()) GameObject::Destroy(m);
    GameObject::Destroy(gameObject());
}

bool GUIDetail::TryCreate(const std::string& id, std::function<void()> close) {
    if (sole) return false;

    // Category "Weather" and id "3" give "BlueprintWeather/Model_3"; without that template the
    // view is "GUIDetailWeather" and the model stays null.
    const std::string modelPath = "Blueprint" + DataDefine::SortTemp + "/Model_" + id;
    // What the model and the view meet damaged from here on, the view says when it shows.
    const long damagedBefore = Resources::DamagedCount();
    GameObject* model = nullptr;
    std::string viewName;
    if (Resources::Exists(modelPath, Template::Kind)) {
        model = Instantiate(modelPath);
        auto* detail = model ? model->GetComponentInChildren<Detail>(true) : nullptr;
        if (!detail) {
            // The user tapped and nothing would open: say why rather than leave the tap unanswered.
            if (model) Log::Error("the model template {} has no Detail component", modelPath);
            GUIAlertText::Add(DamagedContentNotice::CannotOpenText());
            if (model) GameObject::Destroy(model);
            return false;
        }
        viewName = detail->GetViewName();
    } else {
        viewName = FallbackView(DataDefine::SortTemp);
    }

    GameObject* view = Instantiate(viewName);
    auto* detailView = view ? view->GetComponentInChildren<GUIDetail>(true) : nullptr;
    if (!detailView) {
        Log::Error("the view template {} is missing or has no detail view", viewName);
        GUIAlertText::Add(DamagedContentNotice::CannotOpenText());
        if (view) GameObject::Destroy(view);
        if (model) GameObject::Destroy(model);
        return false;
    }
    // Set before Create, so IsOpen already holds while the view fills itself; each failure above
    // returns before this and leaves the next tap free.
    sole = view;
    DamagedContentNotice::Watch(view, damagedBefore);
    detailView->Create(model, id, std::move(close));
    return true;
}

}  // namespace globe::app
