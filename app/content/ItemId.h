#pragma once
// Item ids from scene object names: created instances carry the suffix "(Clone)", which content lookups
// leave out.
#include <string>
#include <string_view>

namespace globe::app {

// `name` with every occurrence of `part` removed.
inline std::string Without(std::string name, std::string_view part) {
    if (part.empty()) return name;
    for (size_t at; (at = name.find(part)) != std::string::npos;) name.erase(at, part.size());
    return name;
}

inline std::string WithoutClone(std::string name) {
    return Without(std::move(name), "(Clone)");
}

}  // namespace globe::app
