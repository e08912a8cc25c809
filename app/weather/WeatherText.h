#pragma once
// The texts the weather views read and compose: whole numbers and dates as the service writes them, the
// ultraviolet level, a city's location value from the cities table and a typed city name made fit for
// a query.
#include <optional>
#include <string>
#include <string_view>

namespace globe::app::WeatherText {

// `text` read as a whole number in decimal (an optional minus sign, then digits only); none otherwise.
std::optional<int> WholeNumber(std::string_view text);

// The ultraviolet level of a "uvIndex": for a whole number, "一" below 3, "二" for 3 and 4, "三" for 5
// and 6, "四" for 7 to 9, "五" from 10, followed by "级"; any other text unchanged.
std::string UvLevel(const std::string& uvIndex);

// The day of the week of a date "yyyy-MM-dd" (Sunday 0 to Saturday 6); none when it is not a real date.
std::optional<int> WeekdayOf(std::string_view date);

// The location value as the cities table writes it: "#comma#" becomes ",", spaces are dropped.
std::string LocationValue(std::string field);

// A typed city name escaped for the lookup's query: its UTF-8 bytes, a space as "+", control bytes,
// bytes above 0x7E and the characters @&;:<=>?"'/\!#%+$,{}|^[]` as "%" and two lowercase hex digits.
std::string EscapeCity(std::string_view text);

}  // namespace globe::app::WeatherText
