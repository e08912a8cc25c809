#pragma once
// How wide text is. The renderer installs a measurer backed by the real fonts; until then (and in
// headless runs without fonts) a fixed estimate is used: full-width characters (CJK and the like)
// advance one font size, others 0.55 of it, so layouts are reproducible.
#include <string_view>

namespace globe {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Horizontal advance of one line of plain text at `fontSize`, in the same units.
    virtual float LineWidth(std::string_view utf8, float fontSize, bool bold) const;
    // Height of one line at `fontSize` before line spacing.
    virtual float LineHeight(float fontSize) const { return fontSize * 1.15f; }
};

class TextMetrics {
public:
    static const TextMeasurer& Current();
    // The measurer stays owned by the caller and must outlive its use; null restores the estimate.
    static void Install(const TextMeasurer* measurer);
};

// Decodes one UTF-8 code point at `i`, advancing it; invalid bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view s, size_t& i);
bool IsFullWidth(char32_t c);
// Line-breaking rules for Chinese and Japanese text: closing punctuation (，。、）》 …) never starts a line
// and opening brackets (（《「 …) never end one.
bool IsNoLineStart(char32_t c);
bool IsNoLineEnd(char32_t c);

}  // namespace globe
