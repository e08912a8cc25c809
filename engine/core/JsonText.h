#pragma once
// The one way the engine and its tools read JSON text: nlohmann's parser behind a nesting limit.
//
// Arrays and objects nested deeper than kMaxJsonDepth make the text read as not valid JSON (a discarded
// value), because the library's writer and every walk over a document recurse once per level: a small
// answer of many '[' would otherwise overflow the stack. No file or answer of ours nests more than a
// few dozen levels. Never throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace globe {

inline constexpr size_t kMaxJsonDepth = 256;

// True when no array or object in `text` lies deeper than `limit` (strings are skipped; the text need
// not be valid JSON).
bool JsonNestsWithin(std::string_view text, size_t limit = kMaxJsonDepth);

// The parsed value, or a discarded one when the text is not valid JSON or nests too deep.
nlohmann::json ParseJsonText(std::string_view text);

// One Warning naming the file and the member whose value has the wrong type.
void WarnWrongType(std::string_view file, std::string_view member, std::string_view expected);

// The member `key` of `object` read as a T (text, true/false or a number), `fallback` when it is absent
// or `object` is not an object. A member of another type is a content author's slip: it gives `fallback`
// and one Warning naming `file` and `key`, never the library's type error.
template <class T>
T JsonMember(const nlohmann::json& object, const char* key, T fallback, std::string_view file) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->template get<std::string>();
        WarnWrongType(file, key, "text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return it->template get<bool>();
        WarnWrongType(file, key, "true or false");
    } else {
        static_assert(std::is_arithmetic_v<T>);
        if (it->is_number()) {
            const double d = it->template get<double>();
            if constexpr (std::is_floating_point_v<T>) return static_cast<T>(d);
            if (d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(d);
        }
        WarnWrongType(file, key, "a number in range");
    }
    return fallback;
}

}  // namespace globe
