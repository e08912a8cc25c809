/*
 * Sets a static flag that LoadARTarget reads when it picks its template, clears it on destruction,
 * and leaves hiding the background to a coroutine.
 */
#include "app/globe/OneClick.h"

#include "app/globe/ArCamera.h"
#include "app/globe/ArSceneOneClick.h"

namespace globe::app {

void OneClick::Awake() { ArSceneOneClick::OneClick = true; }

void OneClick::Start() { StartCoroutine(HideBgAtEndOfFrame()); }

void OneClick::OnDestroy() { ArSceneOneClick::OneClick = false; }

FrameTask OneClick::HideBgAtEndOfFrame() {
    co_await WaitEndOfFrame();
    ArCamera::SetBg(false);
}

GLOBE_COMPONENT(OneClick);

}  // namespace globe::app
