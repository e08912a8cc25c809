#pragma once
// The messages of the toasts on screen, oldest first (a toast being destroyed is gone already).
#include "app/content/alerts/GUIAlertText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace globe::test {

inline std::vector<std::string> ToastTexts() {
    std::vector<std::string> out;
    for (GameObject* root : Engine::Current()->Roots())
        if (auto* t = root->GetComponentInChildren<app::GUIAlertText>(true); t && !root->MarkedForDestruction())
            out.push_back(t->WarningContent ? t->WarningContent->text() : "");
    return out;
}

}  // namespace globe::test
