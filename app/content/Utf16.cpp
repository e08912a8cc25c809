/*
 * Code points from 0x10000 up take a surrogate pair in UTF-16, hence two units.
 */
#include "app/content/Utf16.h"

#include "engine/render/TextMetrics.h"

namespace globe::app {

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) units += NextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
    return units;
}

}  // namespace globe::app
