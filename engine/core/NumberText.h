#pragma once
// Numbers as text in their shortest form that reads back the same ("0.1", "12.5", "3").
#include <string>
#include <string_view>

namespace globe {

std::string NumberText(double value);

// The shortest decimal that reads back as the same float ("0.1"), as std::to_chars writes it.
std::string ShortestFloatText(float value);

// Reads the whole of `text` as a decimal number ("1.5", "-2", "3e2"; no leading space, no trailing text)
// in every locale, as std::from_chars does; false leaves `out` unchanged.
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

}  // namespace globe
