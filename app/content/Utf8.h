#pragma once
// UTF-8 checking and decoding of file bytes into text.
#include <string>
#include <string_view>

namespace globe::app {

class Utf8 {
public:
    Utf8() = delete;

    // True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
    static bool IsValid(std::string_view bytes);
    // The text of `bytes`: well-formed input comes back unchanged; each maximal ill-formed subsequence
    // becomes one U+FFFD, the common practice of UTF-8 decoders. A byte-order mark is kept.
    static std::string Decode(std::string_view bytes);
};

}  // namespace globe::app
