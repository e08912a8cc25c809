/*
 * Creates one listener object at start-up and calls the current back handler on a key release. The
 * handler is cleared at engine start, so nothing happens until a scene sets one.
 */
#include "app/shell/DeviceBackButtonListener.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void DeviceBackButtonListener::Init() {
    GameObject* o = GameObject::Create("DeviceBackButtonListener");
    o->KeepAcrossSceneLoads();
    o->AddComponent<DeviceBackButtonListener>();
}

void DeviceBackButtonListener::Update() {
    if (!Input::GetKeyUp(KeyCode::Escape) && !Input::GetKeyUp(KeyCode::Home)) return;
    // Calls a copy, because the handler may replace or clear BackButtonClick while it runs, which
    // would destroy the function being executed.
    if (auto handler = BackButtonClick) handler();
}

GLOBE_COMPONENT(DeviceBackButtonListener);
GLOBE_ON_ENGINE_START(BackButtonState) { DeviceBackButtonListener::BackButtonClick = nullptr; }
GLOBE_STARTUP(DeviceBackButtonListenerInit) { DeviceBackButtonListener::Init(); }

}  // namespace globe::app
