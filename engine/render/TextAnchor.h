#pragma once
// Where text sits in its box: the nine alignments of a label, and the anchor of a 3-D text.

namespace globe {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

}  // namespace globe
