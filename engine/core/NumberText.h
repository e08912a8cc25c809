#pragma once
// Numbers as text in their shortest form that reads back the same ("0.1", "12.5", "3").
#include <string>

namespace globe {

std::string NumberText(double value);

}  // namespace globe
