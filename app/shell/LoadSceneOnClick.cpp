/*
 * Lets a template name a scene and a button load it by message; the name is read when the message
 * arrives, so later changes count.
 */
#include "app/shell/LoadSceneOnClick.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace globe::app {

void LoadSceneOnClick::Bind(ClassBinder<LoadSceneOnClick>& b) {
    b.Field("sceneName", &LoadSceneOnClick::sceneName).Message("Load", &LoadSceneOnClick::Load);
}

void LoadSceneOnClick::Load() { Engine::Current()->Scenes().LoadScene(sceneName); }

GLOBE_COMPONENT(LoadSceneOnClick);

}  // namespace globe::app
