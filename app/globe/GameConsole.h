#pragma once
// The router of the main AR scene between tracking, the globe model, the AR camera, the main AR screen
// and the detail views. Every step skips what is absent (no globe model, no AR camera, no screen).
#include <functional>
#include <memory>
#include <string>

namespace globe::app {

class GameConsole {
public:
    GameConsole() = delete;
    // A target was found; `visible` is its IsLogoTarget flag (a logo shows the full virtual globe, the
    // printed globe shows through the mask).
    static void TargetFound(bool visible);
    // The target was lost: touch orbit from the current angles, the globe stays shown with its mesh.
    static void TargetLost();
    // An icon was tapped: hides the model sets and the screen, suspends touch orbit and asks the detail
    // factory for a view. While a view is open the factory opens nothing.
    static void OnModelButtonClick(const std::string& id);
    // The one close action handed to every detail view: model sets, screen and touch orbit back.
    static const std::function<void()>& CloseAction();
};

}  // namespace globe::app
