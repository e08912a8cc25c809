/*
 * Turns styled text runs into glyphs with pen positions, in three steps over one flat list of
 * items. The runs are first shaped into items that carry their width and line-breaking rules. A
 * greedy pass then cuts the list into lines, stored as index ranges into it. The last step needs
 * the total height of the lines for vertical alignment, so glyphs are placed only once all lines
 * are known.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>

namespace globe::gl {
namespace {

struct Item {
    PlacedGlyph g;
    float width = 0;           // advance × size
    bool space = false;        // a break opportunity after it, and not counted at a line's end
    bool breakBefore = false;  // CJK: a line may break before it
    bool noStart = false;      // closing punctuation: never at a line's start
    bool noEnd = false;        // an opening bracket: never at a line's end
    bool newline = false;
};

}  // namespace

float LayOutText(const FontSet& fonts, const std::vector<TextRun>& runs, const TextBox& box,
                 std::vector<PlacedGlyph>& out) {
    out.clear();
    // Flatten runs into glyph items, split at line breaks so that each shaping call is one line.
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        std::string_view text = run.text;
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            std::string_view line =
                text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            if (!line.empty()) {
                const auto& shaped = fonts.Shape(line, run.bold);
                for (const ShapedGlyph& s : shaped) {
                    size_t at = s.cluster;
                    // The cluster is used as a byte offset into this line; one past its end counts
                    // as a space, so its glyph takes up width but is not output.
                    char32_t cp = at < line.size() ? NextCodePoint(line, at) : U' ';
                    Item it;
                    it.g.glyph = s;
                    it.g.size = run.size;
                    it.g.color = run.color;
                    it.width = s.advance * run.size;
                    it.space = cp == U' ' || cp == U'\t' || cp == 0x3000;
                    it.noStart = IsNoLineStart(cp);
                    it.noEnd = IsNoLineEnd(cp);
                    it.breakBefore = IsFullWidth(cp) && !it.noStart;
                    items.push_back(it);
                }
            }
            if (nl == std::string_view::npos) break;
            Item br;
            br.newline = true;
            // The break keeps its run's font size, so a blank line still gets that run's height.
            br.g.size = run.size;
            items.push_back(br);
            start = nl + 1;
        }
    }

    struct Line {
        size_t begin, end;  // items [begin, end)
        float width;
        float size;
    };
    std::vector<Line> lines;
    bool wrap = box.wrap && box.width > 0;
    size_t i = 0, lineStart = 0;
    float x = 0;
    size_t lastBreak = SIZE_MAX;  // items before it end the line when wrapping there
    // Trailing spaces stay in the line's range and count for its size, but not for its width, so
    // they do not shift centred or right-aligned text.
    auto finish = [&](size_t end) {
        float w = 0, size = 0;
        size_t visibleEnd = end;
        while (visibleEnd > lineStart && (items[visibleEnd - 1].space || items[visibleEnd - 1].newline))
            --visibleEnd;
        for (size_t k = lineStart; k < end; ++k) {
            if (k < visibleEnd) w += items[k].width;
            size = std::max(size, items[k].g.size);
        }
        lines.push_back({lineStart, end, w, size});
    };
    while (i < items.size()) {
        Item& it = items[i];
        if (it.newline) {
            finish(i + 1);
            lineStart = i + 1;
            x = 0;
            lastBreak = SIZE_MAX;
            ++i;
            continue;
        }
        if (it.breakBefore && i > lineStart && !items[i - 1].noEnd) lastBreak = i;
        // Needing at least one item on the line guarantees progress when a single glyph is wider
        // than the box. With width 10 and glyphs of 2, "aaa bbb" overflows at the second b (10 +
        // 2), is cut after the space, and x restarts at 2 for the b carried over.
        if (wrap && !it.space && x + it.width > box.width + 0.01f && i > lineStart) {
            size_t cut = lastBreak != SIZE_MAX && lastBreak > lineStart ? lastBreak : i;
            finish(cut);
            lineStart = cut;
            // Spaces at the start of a wrapped line are dropped.
            while (lineStart < items.size() && items[lineStart].space) ++lineStart;
            lastBreak = SIZE_MAX;
            x = 0;
            for (size_t k = lineStart; k < i; ++k) x += items[k].width;
            if (lineStart > i) i = lineStart;
            continue;
        }
        x += it.width;
        if (it.space) lastBreak = i + 1;
        if (it.breakBefore && !it.noEnd && i + 1 < items.size() && !items[i + 1].noStart) lastBreak = i + 1;
        ++i;
    }
    // Empty text still yields one line, of size 0, which is measured as size 1 below. A final line
    // break adds no further line.
    if (lineStart < items.size() || lines.empty()) finish(items.size());

    float lineFactor = fonts.LineHeight(1) * box.lineSpacing;
    float total = 0;
    for (const Line& l : lines) total += (l.size > 0 ? l.size : 1) * lineFactor;
    int a = static_cast<int>(box.alignment);
    // The alignment value is read as row × 3 + column: 5 gives column 2 and row 1, the right edge
    // at middle height.
    int column = a % 3, row = a / 3;
    // Text taller than the box gets a negative start: a total of 30 in a height of 20 starts at -5
    // when centred.
    float y = row == 0 ? 0 : row == 1 ? (box.height - total) / 2 : box.height - total;
    for (const Line& l : lines) {
        float size = l.size > 0 ? l.size : 1;
        float lineH = size * lineFactor;
        // Centre the glyphs' ascender-to-descender band in the line's height.
        float baseline =
            y + (lineH - size * (fonts.Ascender() - fonts.Descender())) / 2 + size * fonts.Ascender();
        float avail = box.width > 0 ? box.width : l.width;
        float px = column == 0 ? 0 : column == 1 ? (avail - l.width) / 2 : avail - l.width;
        if (box.width <= 0) px = column == 0 ? 0 : column == 1 ? -l.width / 2 : -l.width;
        for (size_t k = l.begin; k < l.end; ++k) {
            Item& it = items[k];
            if (it.newline) continue;
            it.g.x = px;
            it.g.baseline = baseline;
            if (!it.space) out.push_back(it.g);
            px += it.width;
        }
        y += lineH;
    }
    return total;
}

}  // namespace globe::gl
