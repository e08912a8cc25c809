#pragma once
// Text lengths as the app's content counts them: in UTF-16 code units (a Chinese character is 1,
// a character outside the basic plane 2). Invalid bytes count one unit each.
#include <cstddef>
#include <string_view>

namespace globe::app {

size_t Utf16Length(std::string_view utf8);

}  // namespace globe::app
