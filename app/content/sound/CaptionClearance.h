#pragma once
// Where the caption strip runs: along the bottom of the window as its template places it, unless buttons
// of the screens under it lie there. Then it takes the widest stretch of that band no button reaches, when
// that stretch is at least half the band (beside a detail view's text panel, say); otherwise it rises above
// those buttons, as far as it must to clear the ones it meets on the way.
#include "engine/core/Vector.h"

#include <vector>

namespace globe::app {

// Screen pixels from the bottom-left corner.
struct ScreenBox {
    Vector2 low, high;
};

// The strip's place: its insets from the window's left and right sides and its bottom, in pixels.
struct StripPlace {
    float left = 0, right = 0, bottom = 0;
    bool operator==(const StripPlace&) const = default;
};

// `home` is the template's place; `height` the strip's; `gap` the room kept round each button.
StripPlace ClearOfButtons(float windowWidth, StripPlace home, float height, const std::vector<ScreenBox>& buttons,
                          float gap);

}  // namespace globe::app
