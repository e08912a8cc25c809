#include "engine/core/NumberText.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <type_traits>
#include <system_error>

// Floating-point std::from_chars came late to libc++ (not in 13, WebAssembly's); there strtod reads the
// number, which is safe there since that library's only locale is "C".
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define GLOBE_FLOAT_FROM_CHARS 0
#else
#define GLOBE_FLOAT_FROM_CHARS 1
#endif

namespace globe {
namespace {

template <class T>
bool Parse(std::string_view text, T& out) {
    if (text.empty()) return false;
#if GLOBE_FLOAT_FROM_CHARS
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
#else
    // from_chars takes neither a leading '+' nor spaces, nor "0x"; strtod would.
    const char first = text.front();
    if (first == '+' || first == ' ' || first == '\t' || first == '\n') return false;
    if (text.find_first_of("xXpP") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T value{};
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), &end);
    else
        value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range as from_chars has it: too large, or too small for anything but zero (a subnormal
    // result also sets ERANGE, yet reads as itself).
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
#endif
    out = value;
    return true;
}

}  // namespace

std::string NumberText(double value) { return fmt::format("{}", value); }

std::string ShortestFloatText(float value) { return fmt::format("{}", value); }

bool ParseDecimal(std::string_view text, double& out) { return Parse(text, out); }
bool ParseDecimal(std::string_view text, float& out) { return Parse(text, out); }

}  // namespace globe
