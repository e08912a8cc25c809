#include "app/textbook/CatalogueRect.h"

namespace globe::app {

std::vector<std::string> SplitKey(std::string_view key) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = key.find('_', from);
        parts.emplace_back(key.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

int EntryNumber(std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value <= 12 ? value : -1;
}

}  // namespace globe::app
