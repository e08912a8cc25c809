#include "engine/core/NumberText.h"

#include <fmt/format.h>

namespace globe {

std::string NumberText(double value) { return fmt::format("{}", value); }

}  // namespace globe
