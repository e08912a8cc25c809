#pragma once
// Rich-text markup of UI labels: <color=#RRGGBB>…</color> (or a colour name, or #RRGGBBAA), <b>…</b>,
// <i>…</i> and <size=N>…</size>, nestable. A tag that is not well formed stays as plain text.
#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace globe {

struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    // Splits `text` into runs of one style, starting from the label's own colour and size.
    static std::vector<TextRun> Parse(std::string_view text, const Color& color, float size);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

// What a text in one style draws: itself as one run, or, with markup on, the runs of its tags (which
// set boldness themselves).
std::vector<TextRun> StyledRuns(std::string_view text, const Color& color, float size, bool bold, bool rich);

}  // namespace globe
