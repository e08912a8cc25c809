/*
 * Picks the wording of one region out of its table row. Names are plain column reads, while a
 * description is split by scanning its lines for the first non-empty one that HasChinese rejects.
 * Both halves stay views into the caller's text until the chosen one is copied into the result.
 */
#include "app/spellmap/RegionText.h"

#include "app/detail/DetailRow.h"

#include <vector>

namespace globe::app {
namespace {

bool IsChineseCodePoint(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)     // radicals, CJK punctuation, ideographs
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

std::string_view TrimLineFeeds(std::string_view s) {
    while (!s.empty() && s.front() == '\n') s.remove_prefix(1);
    while (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    return s;
}

}  // namespace

bool HasChinese(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        const size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // A stray continuation byte or a sequence cut off at the end is stepped over one byte at a
        // time, so nothing past the view is read.
        if (length == 1 || i + length > line.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, and each later byte adds six more. For
        // the bytes E4 B8 AD, 0xE4 & 0x0F gives 4, then 0x138, then 0x4E2D, which falls in the
        // first range.
        char32_t c = b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        if (IsChineseCodePoint(c)) return true;
        i += length;
    }
    return false;
}

std::string RegionName(const ContentTable::Row& row, LanguageType lt) {
    return Column(row, lt == LanguageType::EN ? 2 : 1);
}

std::string OtherRegionName(const ContentTable::Row& row, LanguageType lt) {
    return Column(row, lt == LanguageType::EN ? 1 : 2);
}

std::string RegionDescription(std::string_view description, LanguageType lt) {
    size_t english = description.size();
    for (size_t start = 0; start < description.size();) {
        size_t end = description.find('\n', start);
        if (end == std::string_view::npos) end = description.size();
        const std::string_view line = description.substr(start, end - start);
        // Blank lines cannot start the English part: with six bytes of Chinese, two line feeds and
        // then English, the split lands on byte 8.
        if (!line.empty() && !HasChinese(line)) {
            english = start;
            break;
        }
        start = end + 1;
    }
    const std::string_view chinese = TrimLineFeeds(description.substr(0, english));
    const std::string_view other = TrimLineFeeds(description.substr(english));
    if (chinese.empty() || other.empty()) return std::string(description);
    return std::string(lt == LanguageType::EN ? other : chinese);
}

}  // namespace globe::app
