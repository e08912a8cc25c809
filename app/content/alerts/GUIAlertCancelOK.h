#pragma once
// The confirmation dialog: its confirming button runs an action and closes it, its cancelling button
// only closes it (the buttons call DoAction and CloseUI through the template).
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>

namespace globe::app {

class GUIAlertCancelOK : public Component {
public:
    std::function<void()> mAction;

    // Creates the dialog from `templateName` with `action` for its confirming button; null if the
    // template is missing or has no GUIAlertCancelOK.
    static GameObject* Add(const std::string& templateName, std::function<void()> action);
    // Creates the dialog and returns its object; the caller wires it.
    static GameObject* Add(const std::string& templateName);

    void DoAction();
    void CloseUI();

    static void Bind(ClassBinder<GUIAlertCancelOK>& b);
};

}  // namespace globe::app
