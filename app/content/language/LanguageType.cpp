/*
 * Converts between the language values and their text codes. NameOf and ParseLanguageType are
 * inverses and must be changed together, since stored settings are written with the one and read
 * back with the other.
 */
#include "app/content/language/LanguageType.h"

namespace globe::app {

std::string NameOf(LanguageType lt) {
    switch (lt) {
        case LanguageType::CN: return "CN";
        case LanguageType::EN: return "EN";
        case LanguageType::UNKNOW: break;
    }
    return "UNKNOW";
}

std::string ShortCodeOf(LanguageType lt) {
    switch (lt) {
        case LanguageType::CN: return "cn";
        case LanguageType::EN: return "en";
        case LanguageType::UNKNOW: break;
    }
    return "";
}

// The match is exact and case-sensitive, so the short code "cn" gives no value, nor does an empty
// string.
std::optional<LanguageType> ParseLanguageType(std::string_view name) {
    if (name == "CN") return LanguageType::CN;
    if (name == "EN") return LanguageType::EN;
    if (name == "UNKNOW") return LanguageType::UNKNOW;
    return std::nullopt;
}

}  // namespace globe::app
