/*
 * Splits catalogue keys and reads the numbers in them: "7" and "07" both give 7, while "13", "-1"
 * and "007" give -1.
 */
#include "app/textbook/CatalogueRect.h"

#include "app/content/SplitText.h"

namespace globe::app {

std::vector<std::string> SplitKey(std::string_view key) { return SplitKeepingEmpty(key, '_'); }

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
