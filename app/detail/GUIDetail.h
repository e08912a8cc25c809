#pragma once
// The base of every detail view, and the factory that picks and opens one (at most one at a time).
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace globe::app {

class GUIDetail : public Component {
public:
    // Opens the detail view for the icon `id` of the current category unless one is open; `close` runs
    // first when the view closes. False when nothing was opened.
    static bool TryCreate(const std::string& id, std::function<void()> close);
    // A detail view is open.
    static bool IsOpen() { return static_cast<bool>(sole); }

protected:
    // Fills the view: `model` is the item's model instance (null when the category's fallback view was
    // chosen), `id` the icon id as passed to TryCreate. The base does nothing.
    virtual void Create(GameObject* model, const std::string& id, std::function<void()> close);
    // True when `str` is neither empty nor exactly "empty" (tables write "empty" for a missing value).
    static bool IsExist(const std::string& str) { return !str.empty() && str != "empty"; }

    // What Close runs first (the `close` given to Create) and the model it takes away with the view
    // (none: the model stays); views call it from Create.
    void KeepForClose(std::function<void()> close, GameObject* model = nullptr);
    // Closes the view once, whatever asks again: the kept `close` first, then the view's own closing
    // (OnClosing), then the view's object and the kept model go at the end of the frame.
    void Close();
    virtual void OnClosing() {}

private:
    static inline Ref<GameObject> sole;
    std::function<void()> closeAction;
    Ref<GameObject> closedModel;
    bool closing = false;
};

}  // namespace globe::app
