#include "app/spellmap/UISMTimer.h"

#include "engine/core/Time.h"

namespace globe::app {
namespace {

std::string TwoDigits(long n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

void UISMTimer::Bind(ClassBinder<UISMTimer>& b) { b.Field("TextTime", &UISMTimer::TextTime); }

std::string UISMTimer::GetTime(float time) {
    const long s = static_cast<long>(time);
    const long hours = static_cast<long>(time / 3600);
    return TwoDigits(hours) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 3600 % 60);
}

void UISMTimer::Update() {
    // The text shows the time as it stood before this frame's step.
    if (auto* t = TextTime.Get()) t->SetText(GetTime(time));
    time += Time::DeltaTime();
}

GLOBE_COMPONENT(UISMTimer);

}  // namespace globe::app
