#pragma once
// Builds RIFF WAVE files byte by byte, so tests can make well-formed and deliberately broken ones.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace globe::test {

class WavBuilder {
public:
    // A "fmt " chunk; tag 1 is PCM, 3 float, 0xFFFE extensible (with `subTag` as the real encoding).
    WavBuilder& Format(int tag, int channels, int rate, int bits, int subTag = 0) {
        std::string body;
        Put16(body, tag);
        Put16(body, channels);
        Put32(body, static_cast<std::uint32_t>(rate));
        Put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
        Put16(body, channels * bits / 8);
        Put16(body, bits);
        if (tag == 0xFFFE) {
            Put16(body, 22);
            Put16(body, bits);
            Put32(body, 0);
            Put16(body, subTag);
            body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        return Chunk("fmt ", body);
    }
    WavBuilder& Chunk(std::string_view id, std::string_view body, long declaredSize = -1) {
        chunks += id;
        Put32(chunks,
              static_cast<std::uint32_t>(declaredSize >= 0 ? declaredSize : static_cast<long>(body.size())));
        chunks += body;
        if (body.size() % 2 == 1 && declaredSize < 0) chunks += '\0';
        return *this;
    }
    template <class T>
    WavBuilder& Data(const std::vector<T>& samples) {
        return Chunk("data", std::string_view(reinterpret_cast<const char*>(samples.data()),
                                              samples.size() * sizeof(T)));
    }
    std::string Bytes() const {
        std::string out = "RIFF";
        Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
        return out + "WAVE" + chunks;
    }

    static void Put16(std::string& s, int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    }
    static void Put32(std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }

private:
    std::string chunks;
};

// A mono 16-bit WAV of `frames` samples at `rate`, a ramp so that no two neighbours are equal.
inline std::string RampWav(int frames, int rate) {
    std::vector<std::int16_t> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<std::int16_t>(i % 2000 - 1000);
    return WavBuilder().Format(1, 1, rate, 16).Data(s).Bytes();
}

}  // namespace globe::test
