#pragma once
// std::bit_cast where the standard library has it, the same through memcpy where it does not (libc++ 13).
#include <bit>
#include <cstring>
#include <type_traits>

namespace globe {

template <class To, class From>
To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

}  // namespace globe
