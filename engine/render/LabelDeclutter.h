#pragma once
// Keeping crowded labels readable: of labels whose boxes on screen overlap, only the one that matters
// most is drawn. The renderer applies it to 3-D texts that ask for it (TextMesh::declutter), with the
// labels turned most squarely to the camera mattering most.
#include "engine/core/Rect.h"

#include <vector>

namespace globe {

struct LabelBox {
    Rect screen;     // the label's box on screen, pixels
    float priority;  // higher is kept first
};

// Which labels to draw: in falling priority (ties in the given order), each label whose box, grown by
// `margin` pixels on every side, overlaps no label kept before it.
std::vector<bool> KeepUncovered(const std::vector<LabelBox>& labels, float margin = 2);

}  // namespace globe
