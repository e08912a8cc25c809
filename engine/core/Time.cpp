/*
 * Adds each frame's length to the static clock, raw and scaled, and treats a negative length as
 * zero.
 */
#include "engine/core/Time.h"

namespace globe {

void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    clock.unscaledDeltaTime = unscaledSeconds;
    clock.deltaTime = unscaledSeconds * clock.timeScale;
    clock.unscaledTime += unscaledSeconds;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
}

// Also puts the time scale back to 1.
void Time::Reset() { clock = detail::Clock{}; }

}  // namespace globe
