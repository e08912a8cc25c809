#pragma once
// A running 64-bit FNV-1a hash of everything a frame draws, so that a frame whose every input is as
// before is not drawn again: a still screen then costs no rasterising at all.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace globe::gl {

class FrameSignature {
public:
    // Plain values (numbers, colours, vectors, matrices, pointers) by their bytes.
    template <class T>
    FrameSignature& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) Mix(b);
        return *this;
    }
    FrameSignature& Add(std::string_view text) {
        Add(text.size());
        for (char c : text) Mix(static_cast<unsigned char>(c));
        return *this;
    }
    std::uint64_t Value() const { return hash; }

private:
    void Mix(unsigned char b) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

}  // namespace globe::gl
