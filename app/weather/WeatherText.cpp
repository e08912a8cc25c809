/*
 * Pure text functions with no shared state. WholeNumber is the strict reader under both UvLevel
 * and WeekdayOf: what it refuses is passed through unchanged by the first and gives none in the
 * second.
 */
#include "app/weather/WeatherText.h"

#include <charconv>
#include <chrono>

namespace globe::app::WeatherText {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" ends before `end` and is
    // refused; a number too big for int sets `error`.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::string UvLevel(const std::string& uvIndex) {
    const std::optional<int> n = WholeNumber(uvIndex);
    if (!n) return uvIndex;
    const char* level = *n < 3 ? "一" : *n < 5 ? "二" : *n < 7 ? "三" : *n < 10 ? "四" : "五";
    return std::string(level) + "级";
}

std::optional<int> WeekdayOf(std::string_view date) {
    // "yyyy-MM-dd": three whole numbers between dashes.
    const size_t first = date.find('-'), second = first == std::string_view::npos ? first : date.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto y = WholeNumber(date.substr(0, first)), m = WholeNumber(date.substr(first + 1, second - first - 1)),
               d = WholeNumber(date.substr(second + 1));
    // Month and day are tested before the casts to unsigned, where a negative value would wrap to
    // a huge one.
    if (!y || !m || !d || *m < 1 || *d < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                          std::chrono::day(static_cast<unsigned>(*d))};
    // Refuses dates the calendar lacks: "2023-02-29" has three good numbers but is no day.
    if (!ymd.ok()) return std::nullopt;
    return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
}

std::string LocationValue(std::string field) {
    constexpr std::string_view comma = "#comma#";
    // Each replacement shortens the field by six characters, so searching from the start again
    // must come to an end.
    for (size_t at; (at = field.find(comma)) != std::string::npos;) field.replace(at, comma.size(), ",");
    std::erase(field, ' ');
    return field;
}

std::string EscapeCity(std::string_view text) {
    constexpr std::string_view reserved = "@&;:<=>?\"'/\\!#%+$,{}|^[]`";
    constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // char may be signed; without the cast a UTF-8 byte such as 0xE5 could be negative and
        // index outside `hex`. As it is, 0xE5 gives "%e5".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 0x20 || byte > 0x7E || reserved.find(c) != std::string_view::npos) {
            // "%" is itself reserved, so text must be escaped only once: "%20" would become
            // "%2520".
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace globe::app::WeatherText
