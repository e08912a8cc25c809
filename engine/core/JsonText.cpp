/*
 * Screens JSON text for depth in one flat scan before nlohmann's parser sees it, and reports
 * wrongly typed members.
 */
#include "engine/core/JsonText.h"

#include "engine/core/Log.h"

namespace globe {

bool JsonNestsWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With a limit of 2, "[[1]]" passes and "[[[" fails at its third bracket.
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // Stray closers must not wrap the unsigned depth.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

void WarnWrongType(std::string_view file, std::string_view member, std::string_view expected) {
    Log::Warning("{}: \"{}\" should be {}; using its default", file, member, expected);
}

nlohmann::json ParseJsonText(std::string_view text) {
    if (!JsonNestsWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    // False turns exceptions off, so bad text gives a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace globe
