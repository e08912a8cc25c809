#include "engine/core/PathInside.h"

#include <string>

namespace globe {

std::filesystem::path ResolveInside(const std::filesystem::path& root, std::string_view name) {
    if (name.empty()) return {};
    std::filesystem::path rel{std::string(name)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    if (name.find('\\') != std::string_view::npos) return {};
    return root / rel;
}

}  // namespace globe
