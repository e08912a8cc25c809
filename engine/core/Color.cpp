/*
 * Converts colours between text, floats and bytes. Parsing goes through Color32 whether the text
 * is hex or a name, so both forms yield floats that are exact multiples of 1/255. Going back, the
 * Color32 constructor quantises each channel, and the hex output is printed from those bytes.
 */
#include "engine/core/Color.h"

#include "engine/core/Mathf.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace globe {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Names must be lowercase here, because the lookup folds only the caller's text. Alpha is left out
// and so defaults to 255.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0}},       {"cyan", {0, 255, 255}},        {"blue", {0, 0, 255}},
    {"darkblue", {0, 0, 160}},  {"lightblue", {173, 216, 230}}, {"purple", {128, 0, 128}},
    {"yellow", {255, 255, 0}},  {"lime", {0, 255, 0}},          {"fuchsia", {255, 0, 255}},
    {"white", {255, 255, 255}}, {"silver", {192, 192, 192}},    {"grey", {128, 128, 128}},
    {"black", {0, 0, 0}},       {"orange", {255, 165, 0}},      {"brown", {165, 42, 42}},
    {"maroon", {128, 0, 0}},    {"green", {0, 128, 0}},         {"olive", {128, 128, 0}},
    {"navy", {0, 0, 128}},      {"teal", {0, 128, 128}},        {"aqua", {0, 255, 255}},
    {"magenta", {255, 0, 255}},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// One channel of 1 or 2 hex digits; a single digit d stands for dd.
bool ParseChannel(std::string_view digits, std::uint8_t& out) {
    // Parsing as unsigned makes from_chars reject a minus sign; the end check rejects partly valid
    // digits such as "1g".
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    // Multiplying by 17 repeats the digit: A is 10, and 170 is AA.
    out = static_cast<std::uint8_t>(digits.size() == 1 ? value * 17 : value);
    return true;
}

bool ParseHex(std::string_view hex, Color32& out) {
    size_t width;
    if (hex.size() == 3 || hex.size() == 4) {
        width = 1;
    } else if (hex.size() == 6 || hex.size() == 8) {
        width = 2;
    } else {
        return false;
    }
    // With 3 or 6 digits the loop never reaches alpha, which stays 255. Filling a local keeps out
    // unchanged when a later channel fails.
    Color32 parsed;
    std::uint8_t* channels[] = {&parsed.r, &parsed.g, &parsed.b, &parsed.a};
    for (size_t i = 0; i * width < hex.size(); ++i) {
        if (!ParseChannel(hex.substr(i * width, width), *channels[i])) return false;
    }
    out = parsed;
    return true;
}

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    // Clamping first keeps the result within a byte. In the default rounding mode, 0.5 gives 127.5
    // and then 128.
    return static_cast<std::uint8_t>(std::lrint(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    Color32 parsed;
    if (!text.empty() && text.front() == '#') {
        if (!ParseHex(text.substr(1), parsed)) return false;
        out = Color(parsed);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(text, named.name)) {
            out = Color(named.value);
            return true;
        }
    }
    return false;
}

std::string Color::ToHtmlRGBA() const {
    Color32 c(*this);
    // Opaque (1, 0.5, 0) gives "FF8000FF".
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace globe
