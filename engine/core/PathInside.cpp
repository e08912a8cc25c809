/*
 * Hands both arguments to FileInside and returns its result with no further check.
 */
#include "engine/core/PathInside.h"

#include "ar/FileInside.h"

namespace globe {

std::filesystem::path ResolveInside(const std::filesystem::path& root, std::string_view name) {
    return FileInside(root, name);
}

}  // namespace globe
