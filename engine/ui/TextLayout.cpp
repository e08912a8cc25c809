/*
 * Places text in three passes: it splits the text into code points with their advances, groups
 * these into lines, then aligns the lines and emits one box per code point. Lines are ranges of
 * item indices that follow on from each other without gaps, so the output keeps the text's order.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/TextMetrics.h"

#include <algorithm>

namespace globe {

std::vector<GlyphPlace> TextLayout::Place(std::string_view plain, const Rect& rect, float fontSize, float lineSpacing,
                                          TextAnchor alignment, bool wrap, bool bold) {
    const TextMeasurer& m = TextMetrics::Current();
    struct Item {
        size_t start, end;
        char32_t c;
        float advance;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < plain.size();) {
        size_t start = i;
        char32_t c = NextCodePoint(plain, i);
        // Each character is measured alone, so a line's width is the plain sum of its advances. A
        // line feed takes no width.
        float advance = c == '\n' ? 0 : m.LineWidth(plain.substr(start, i - start), fontSize, bold);
        items.push_back({start, i, c, advance});
    }
    // Break into lines: [first, last) item ranges, with the drawn layout's rules: after a space, before
    // or after a Chinese character, never before closing punctuation nor after an opening bracket; a
    // word longer than the line breaks where it must.
    auto space = [&](size_t k) { return items[k].c == ' ' || items[k].c == '\t' || items[k].c == 0x3000; };
    auto breakBefore = [&](size_t k) { return IsFullWidth(items[k].c) && !IsNoLineStart(items[k].c); };
    std::vector<std::pair<size_t, size_t>> lines;
    size_t lineStart = 0;
    float width = 0;
    // Index of the item that could start the next line; SIZE_MAX means no break point has been
    // found on this line yet.
    size_t lastBreak = SIZE_MAX;
    for (size_t k = 0; k < items.size();) {
        if (items[k].c == '\n') {
            // The line feed belongs to the line it ends, so it still gets its box.
            lines.push_back({lineStart, k + 1});
            lineStart = k + 1;
            width = 0;
            lastBreak = SIZE_MAX;
            ++k;
            continue;
        }
        if (breakBefore(k) && k > lineStart && !IsNoLineEnd(items[k - 1].c)) lastBreak = k;
        // A space never forces a wrap and may hang over the edge. The test against lineStart keeps
        // at least one character on each line, without which a character wider than the rect would
        // loop forever.
        if (wrap && rect.width > 0 && !space(k) && width + items[k].advance > rect.width + 0.01f && k > lineStart) {
            // With advances of 10 and a width of 65, "say hello" overflows at the first l; the
            // last break is after the space, so "say " stays and "he" moves down.
            size_t cut = lastBreak != SIZE_MAX && lastBreak > lineStart ? lastBreak : k;
            lines.push_back({lineStart, cut});
            lineStart = cut;
            // Spaces at the start of a wrapped line stay at the end of the one before.
            while (lineStart < k && space(lineStart)) ++lineStart;
            lines.back().second = lineStart;
            lastBreak = SIZE_MAX;
            width = 0;
            // Characters already passed now belong to the new line, so their width is counted
            // again. Item k is then tested afresh, as k has not advanced.
            for (size_t j = lineStart; j < k; ++j) width += items[j].advance;
            continue;
        }
        width += items[k].advance;
        if (space(k)) lastBreak = k + 1;
        if (breakBefore(k) && !IsNoLineEnd(items[k].c) && k + 1 < items.size() && !IsNoLineStart(items[k + 1].c))
            lastBreak = k + 1;
        ++k;
    }
    // Added even when empty, so an empty text has one line and a closing line feed opens another.
    lines.push_back({lineStart, items.size()});

    const float lineHeight = m.LineHeight(fontSize) * lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor listing its values row by row, three to a row.
    int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // y grows upwards, so lines are laid down from the top: a rect at y 0, 100 high, with 40 of
    // text in the middle row starts at 70.
    float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + total) / 2 : rect.y + total;

    std::vector<GlyphPlace> out;
    out.reserve(items.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        auto [first, last] = lines[l];
        float lineWidth = 0;
        for (size_t k = first; k < last; ++k) lineWidth += items[k].advance;
        float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - lineWidth) / 2 : rect.x + rect.width - lineWidth;
        float y = top - lineHeight * static_cast<float>(l + 1);
        for (size_t k = first; k < last; ++k) {
            out.push_back({items[k].start, Rect(x, y, items[k].advance, lineHeight), static_cast<int>(l)});
            x += items[k].advance;
        }
    }
    return out;
}

}  // namespace globe
