/*
 * Runs delayed actions as coroutines on one shared component, which Instance creates on demand and
 * creates again if the earlier one is gone.
 */
#include "app/content/Runtime.h"

#include "engine/scene/ComponentRegistry.h"

namespace globe::app {

Runtime* Runtime::Instance() {
    if (!_instance) {
        GameObject* host = GameObject::Create("Runtime");
        host->KeepAcrossSceneLoads();
        _instance = host->AddComponent<Runtime>();
    }
    return _instance.Get();
}

void Runtime::Delay(float timer, std::function<void()> action) {
    Runtime* host = Instance();
    host->StartCoroutine(host->Wait(timer, std::move(action)));
}

FrameTask Runtime::Wait(float timer, std::function<void()> action) {
    co_await WaitSeconds(timer);
    if (action) action();
}

void Runtime::OnDestroy() {
    // Only the registered instance clears the reference; destroying another Runtime leaves it in
    // place.
    if (_instance.Get() == this) _instance.Reset();
}

GLOBE_COMPONENT(Runtime);

}  // namespace globe::app
