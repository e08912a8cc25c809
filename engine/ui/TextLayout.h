#pragma once
// Where each character of a label's plain text sits in its rect: lines are filled greedily up to the
// rect's width and broken as the drawn text is (after a space, around Chinese characters but never
// before closing punctuation or after an opening bracket), and at every line feed; then aligned. Uses
// the installed TextMeasurer, so it matches what is drawn.
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace globe {

struct GlyphPlace {
    size_t byteIndex;  // where the character starts in the plain text
    Rect box;          // in the label's local units
    int line;
};

class TextLayout {
public:
    // One entry per code point (line feeds included, with an empty box at the line's end).
    static std::vector<GlyphPlace> Place(std::string_view plain, const Rect& rect, float fontSize, float lineSpacing,
                                         TextAnchor alignment, bool wrap, bool bold = false);
};

}  // namespace globe
