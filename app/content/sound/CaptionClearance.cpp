/*
 * Finds a free place for a strip by trying one horizontal band at a time. In each band it gathers
 * the buttons that reach in, sorts them by their left edge and sweeps across for the widest gap;
 * if that is too narrow, the band moves above the highest of them and the search repeats.
 */
#include "app/content/sound/CaptionClearance.h"

#include <algorithm>
#include <utility>

namespace globe::app {

StripPlace ClearOfButtons(float windowWidth, StripPlace home, float height, const std::vector<ScreenBox>& buttons,
                          float gap) {
    const float from = home.left;
    const float to = windowWidth - home.right;
    float bottom = home.bottom;
    // Each rise clears the buttons in the band it leaves; a few rises clear any stack of rows.
    for (int rise = 0; rise < 8; ++rise) {
        std::vector<std::pair<float, float>> blocked;
        float highest = bottom;
        for (const ScreenBox& b : buttons) {
            if (b.high.y <= bottom || b.low.y >= bottom + height || b.high.x <= from || b.low.x >= to) continue;
            blocked.emplace_back(b.low.x - gap, b.high.x + gap);
            highest = std::max(highest, b.high.y);
        }
        if (blocked.empty()) return {home.left, home.right, bottom};
        std::sort(blocked.begin(), blocked.end());
        float freeFrom = from, bestLow = 0, bestHigh = 0;
        auto consider = [&](float low, float high) {
            if (high - low > bestHigh - bestLow) {
                bestLow = low;
                bestHigh = high;
            }
        };
        for (const auto& [low, high] : blocked) {
            consider(freeFrom, low);
            freeFrom = std::max(freeFrom, high);
        }
        consider(freeFrom, to);
        // Window 1000 wide, no insets, a button from 0 to 300 and a gap of 10: the free stretch is
        // 310 to 1000, 690 wide and at least 500, so the strip gets left 310 and right 0.
        if (bestHigh - bestLow >= (to - from) * 0.5f) return {bestLow, windowWidth - bestHigh, bottom};
        bottom = highest + gap;
    }
    return {home.left, home.right, bottom};
}

}  // namespace globe::app
