/*
 * Turns on the AR camera's permanent background in Start, as ArCamera registers itself in Awake,
 * and clears the one-click flag at engine start.
 */
#include "app/globe/ArSceneOneClick.h"

#include "app/globe/ArCamera.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void ArSceneOneClick::Start() { ArCamera::SetBgAlways(true); }

GLOBE_ON_ENGINE_START(OneClickFlag) { ArSceneOneClick::ResetForNewEngine(); }

GLOBE_COMPONENT(ArSceneOneClick);

}  // namespace globe::app
