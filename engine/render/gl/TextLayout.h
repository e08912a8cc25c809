#pragma once
// Lays styled runs out in a box: line breaks at '\n', wrapping at spaces or between CJK characters
// (never before closing punctuation such as "，" or after an opening bracket such as "（") when a line
// would pass `width` (a word longer than the width breaks where it must), line spacing,
// and the nine alignments. Positions are in the box's units, from its top-left corner, y down to the
// glyph's baseline.
#include "engine/core/Color.h"
#include "engine/render/gl/FontSet.h"
#include "engine/render/RichText.h"
#include "engine/render/TextAnchor.h"

#include <vector>

namespace globe::gl {

struct PlacedGlyph {
    ShapedGlyph glyph;
    float x = 0, baseline = 0;  // pen position
    float size = 0;             // font size of its run
    Color color;
};

struct TextBox {
    float width = 0;   // <= 0: no wrapping
    float height = 0;  // for vertical alignment
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
};

// Appends to `out` (cleared first); returns the height the lines take.
float LayOutText(const FontSet& fonts, const std::vector<TextRun>& runs, const TextBox& box,
                 std::vector<PlacedGlyph>& out);

}  // namespace globe::gl
