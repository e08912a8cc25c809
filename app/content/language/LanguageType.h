#pragma once
// The app's two UI languages. "CN" and "EN" are the codes in stored settings and in file, folder and
// template names; "cn" and "en" end narration clip names.
#include "engine/scene/FieldReader.h"

#include <optional>
#include <string>
#include <string_view>

namespace globe::app {

enum class LanguageType { CN = 0, EN = 1, UNKNOW = 2 };

// "CN", "EN" or "UNKNOW".
std::string NameOf(LanguageType lt);
// "cn" or "en" ("" for UNKNOW).
std::string ShortCodeOf(LanguageType lt);
// The type whose name is `name`, exactly; none otherwise.
std::optional<LanguageType> ParseLanguageType(std::string_view name);

}  // namespace globe::app

GLOBE_ENUM_NAMES(globe::app::LanguageType, "CN", "EN", "UNKNOW");
