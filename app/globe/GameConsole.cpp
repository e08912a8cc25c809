#include "app/globe/GameConsole.h"

#include "app/detail/GUIDetail.h"
#include "app/globe/ArCamera.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GUIAlertScanning.h"
#include "app/globe/GUISceneMainAR.h"

namespace globe::app {

void GameConsole::TargetFound(bool visible) {
    ArCamera::GivebackConsole();
    EarthConsole::TrySetRoot(true);
    EarthConsole::TrySetGlobeMeshFade(!visible);
    GUIAlertScanning::TryClose();
}

void GameConsole::TargetLost() {
    ArCamera::TakeConsole();
    EarthConsole::TrySetGlobeMeshFade(false);
}

const std::function<void()>& GameConsole::CloseAction() {
    static const std::function<void()> close = [] {
        EarthConsole::TrySetGlobeMesh(true);
        GUISceneMainAR::Visible(true);
        ArCamera::SetCameraActive(true);
    };
    return close;
}

void GameConsole::OnModelButtonClick(const std::string& id) {
    EarthConsole::TrySetGlobeMesh(false);
    GUISceneMainAR::Visible(false);
    ArCamera::SetCameraActive(false);
    // No view could open (its template is missing or broken) and none is open: the globe, the screen and
    // the touch orbit come back at once rather than leave the user on a bare camera picture.
    if (!GUIDetail::TryCreate(id, CloseAction()) && !GUIDetail::IsOpen()) CloseAction()();
}

}  // namespace globe::app
