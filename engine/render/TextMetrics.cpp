/*
 * Estimates text width without fonts and classifies characters for line breaking. LineWidth
 * decodes a line with NextCodePoint and adds an advance per code point, chosen by IsFullWidth.
 * TextMetrics hands out the installed measurer, or the estimate when there is none.
 */
#include "engine/render/TextMetrics.h"

#include <string_view>

namespace globe {
namespace {
const TextMeasurer* installed = nullptr;
}

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The high bits of the first byte give the length: 0xE4 >> 4 is 14, so 3 bytes. A stray
    // continuation byte gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        // Each further byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return c;
}

bool IsFullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U"，。、；：？！）】》」』〕〉〗〙〛’”…‥·・ー～％‰℃,.;:?!)]}%";
    return kNoStart.find(c) != std::u32string_view::npos;
}

bool IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view kNoEnd = U"（【《「『〔〈〖〘〚‘“([{￥$";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

float TextMeasurer::LineWidth(std::string_view utf8, float fontSize, bool) const {
    float width = 0;
    // At size 20, one Latin letter and one Chinese character give 11 + 20 = 31.
    for (size_t i = 0; i < utf8.size();) width += IsFullWidth(NextCodePoint(utf8, i)) ? fontSize : fontSize * 0.55f;
    return width;
}

const TextMeasurer& TextMetrics::Current() {
    static const TextMeasurer estimate;
    return installed ? *installed : estimate;
}

void TextMetrics::Install(const TextMeasurer* measurer) { installed = measurer; }

}  // namespace globe
