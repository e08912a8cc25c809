/*
 * Keeps a running clock in `time`, maps it to a texture through FrameIndex() each frame, and
 * restarts the clock once it has passed TimeStay.
 */
#include "app/shows/CloudIconControl.h"

#include "engine/core/Time.h"

#include <cmath>

namespace globe::app {

void CloudIconControl::Bind(ClassBinder<CloudIconControl>& b) {
    b.Field("payMat", &CloudIconControl::payMat)
        .Field("texture", &CloudIconControl::texture)
        .Field("TimeStay", &CloudIconControl::TimeStay)
        .Field("time", &CloudIconControl::time);
}

size_t CloudIconControl::FrameIndex(float time, int timeStay, size_t count) {
    // `!(time > 0)` also catches NaN, which must not reach the cast to size_t.
    if (count == 0 || timeStay <= 0 || !(time > 0)) return 0;
    // With 4 textures over 2 s, a time of 1.2 gives floor(2.4) = 2, the third texture.
    const double share = std::floor(static_cast<double>(time) / timeStay * static_cast<double>(count));
    // At exactly TimeStay the share reaches the count: hold the last texture.
    return share >= static_cast<double>(count) ? count - 1 : static_cast<size_t>(share);
}

void CloudIconControl::Update() {
    if (time <= static_cast<float>(TimeStay)) {
        if (payMat && !texture.empty()) payMat->mainTexture = texture[FrameIndex(time, TimeStay, texture.size())];
    } else {
        if (payMat && !texture.empty()) payMat->mainTexture = texture[0];
        // The overshoot is dropped, not carried into the next cycle.
        time = 0;
    }
    time += Time::DeltaTime();
}

GLOBE_COMPONENT(CloudIconControl);

}  // namespace globe::app
