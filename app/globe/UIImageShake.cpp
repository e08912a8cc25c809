/*
 * Scales its element by a sine wave using two running values: time decides when the pulse runs,
 * and r is the phase of the wave.
 */
#include "app/globe/UIImageShake.h"

#include "app/content/sound/SoundEmitter.h"
#include "engine/core/Time.h"

#include <cmath>

namespace globe::app {

void UIImageShake::Bind(ClassBinder<UIImageShake>& b) {
    b.Field("r", &UIImageShake::r).Field("anim", &UIImageShake::anim).Field("time", &UIImageShake::time);
    b.Message("ChangeState", [](UIImageShake& s, const std::string& arg) { s.ChangeState(arg == "true"); });
}

void UIImageShake::Update() {
    time += Time::DeltaTime();
    // The cast drops the fraction: 3.4 gives 3 and pulses, 4.2 gives 4 and rests.
    if (static_cast<long>(time) % 3 == 0 && anim) {
        float s = 1 + 0.03f * std::sin(r);
        transform()->SetLocalScale({s, s, s});
        // The phase advances only while pulsing, so the next burst goes on from the resting scale
        // without a jump.
        r += 20 * Time::DeltaTime();
    }
}

void UIImageShake::ChangeState(bool b) {
    r = 0;
    anim = b;
    time = 0;
    SoundEmitter::PlayAudioClipSound("BookState");
}

GLOBE_COMPONENT(UIImageShake);

}  // namespace globe::app

