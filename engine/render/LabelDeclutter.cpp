/*
 * Picks labels greedily: it visits them by falling priority through a sorted index list and keeps
 * those clear of the boxes already kept, answering in the input's order.
 */
#include "engine/render/LabelDeclutter.h"

#include <algorithm>
#include <numeric>

namespace globe {

std::vector<bool> KeepUncovered(const std::vector<LabelBox>& labels, float margin) {
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return labels[a].priority > labels[b].priority; });
    std::vector<bool> keep(labels.size(), false);
    std::vector<Rect> kept;
    kept.reserve(labels.size());
    for (size_t i : order) {
        const Rect& r = labels[i].screen;
        // Growing just the candidate makes the gap one margin, not two. Beside a kept box ending
        // at x = 10 with margin 2, a label at 11 is dropped and one at 12 stays.
        const Rect grown(r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin);
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const Rect& k) {
            return grown.x < k.x + k.width && k.x < grown.x + grown.width && grown.y < k.y + k.height &&
                   k.y < grown.y + grown.height;
        });
        if (covered) continue;
        keep[i] = true;
        kept.push_back(r);
    }
    return keep;
}

}  // namespace globe
