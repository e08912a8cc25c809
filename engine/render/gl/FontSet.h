#pragma once
// The fonts of the app: a Latin face (regular and bold) and a CJK-capable face for everything the Latin
// face lacks. Shaping (HarfBuzz) works in units of one font size, so layouts scale exactly with size;
// glyph bitmaps (FreeType) are made at whole pixel sizes. Fonts come from the content pack's
// resources/Fonts/ first, then from the Debian font packages.
//
// Text shaping caches whole strings (bounded); nothing here is thread-safe: the main thread uses it.
#include "engine/render/TextMetrics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace globe::gl {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // byte offset of its character in the shaped text
    float advance = 0;          // per unit font size
    float xOffset = 0, yOffset = 0;
    std::uint8_t face = 0;
    bool syntheticBold = false;  // a bold glyph from a face without a bold style
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen position to the bitmap's top-left, pixels, y up
    std::vector<std::uint8_t> alpha;
};

class FontSet : public TextMeasurer {
public:
    FontSet();
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Loads the faces; false (with one log line) when no face at all could be opened.
    bool Load(const std::filesystem::path& packFontsDir);
    bool Loaded() const { return !faces.empty(); }
    // The files that were opened, for the log and tests.
    std::vector<std::string> FaceFiles() const;

    // Shapes one line (no line breaks) into glyphs; the result stays valid until the next call.
    const std::vector<ShapedGlyph>& Shape(std::string_view utf8, bool bold) const;
    // Renders a glyph at `pixelSize` (1..512); false for an unknown face or glyph.
    bool Rasterize(const ShapedGlyph& g, int pixelSize, GlyphBitmap& out) const;

    // Per unit font size.
    float Ascender() const { return ascender; }
    float Descender() const { return descender; }

    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * lineHeight; }

private:
    struct Face;
    int FaceFor(char32_t c, bool bold, bool& synthetic) const;

    std::vector<std::unique_ptr<Face>> faces;  // 0: Latin, 1: Latin bold (may be absent), last: CJK
    int latin = -1, latinBold = -1, cjk = -1;
    void* library = nullptr;  // FT_Library
    float ascender = 0.93f, descender = -0.24f, lineHeight = 1.17f;
    mutable std::unordered_map<std::string, std::vector<ShapedGlyph>> cache[2];
    mutable std::vector<ShapedGlyph> scratch;
};

}  // namespace globe::gl
