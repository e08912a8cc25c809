#pragma once
// Content fields that hold lists: "a@b@c", "Earth_1_2", "id1&id2".
#include <string>
#include <string_view>
#include <vector>

namespace globe::app {

// The pieces of `text` between the separators, empty pieces kept ("a@@b" gives "a", "", "b"; "" gives
// one empty piece).
inline std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        pieces.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

}  // namespace globe::app
