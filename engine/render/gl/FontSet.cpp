/*
 * Turns UTF-8 lines into positioned glyphs, and glyphs into alpha bitmaps. Load opens each font
 * twice, with FreeType for coverage and bitmaps and with HarfBuzz for shaping. Shape cuts a line
 * into runs of one face chosen by FaceFor, shapes each run and caches the whole line; LineWidth
 * adds up its advances. A ShapedGlyph carries its face's index in the shared list, so Rasterize
 * can find the face again.
 */
#include "engine/render/gl/FontSet.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace globe::gl {

// One font file opened by both libraries. Glyph indices from HarfBuzz are passed to FreeType, so
// both must read the same file and face index 0.
struct FontSet::Face {
    std::string file;
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    float upem = 1000;
    ~Face() {
        if (hbFont) hb_font_destroy(hbFont);
        if (hbFace) hb_face_destroy(hbFace);
        if (blob) hb_blob_destroy(blob);
        if (ft) FT_Done_Face(ft);
    }
};

FontSet::FontSet() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library = lib;
}

FontSet::~FontSet() {
    // FT_Done_FreeType also frees the library's faces, so the Face objects must let go of theirs
    // first.
    faces.clear();
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

namespace {

// Only the pack's own fonts: every platform (a browser, a phone, a bare desktop) draws the same text, and
// none needs a system font folder.
std::filesystem::path FirstExisting(const std::filesystem::path& packDir, std::initializer_list<const char*> names) {
    std::error_code ec;
    // The first name that exists wins, so the order of the list is the order of preference.
    for (const char* n : names)
        if (!packDir.empty() && std::filesystem::is_regular_file(packDir / n, ec)) return packDir / n;
    return {};
}

}  // namespace

bool FontSet::Load(const std::filesystem::path& packFontsDir) {
    if (!library) {
        Log::Error("FreeType does not start; text is not drawn");
        return false;
    }
    auto open = [&](const std::filesystem::path& file) -> int {
        if (file.empty()) return -1;
        auto f = std::make_unique<Face>();
        f->file = file.string();
        if (FT_New_Face(static_cast<FT_Library>(library), f->file.c_str(), 0, &f->ft) != 0) {
            Log::Warning("the font {} cannot be opened", f->file);
            return -1;
        }
        f->blob = hb_blob_create_from_file(f->file.c_str());
        f->hbFace = hb_face_create(f->blob, 0);
        f->hbFont = hb_font_create(f->hbFace);
        f->upem = static_cast<float>(hb_face_get_upem(f->hbFace));
        // With the scale equal to the units per em, HarfBuzz answers in font units, and dividing
        // by upem gives sizes per unit of font size: 1024 of 2048 units is 0.5.
        hb_font_set_scale(f->hbFont, static_cast<int>(f->upem), static_cast<int>(f->upem));
        faces.push_back(std::move(f));
        return static_cast<int>(faces.size()) - 1;
    };
    latin = open(FirstExisting(packFontsDir, {"Latin-Regular.ttf", "DejaVuSans.ttf"}));
    latinBold = open(FirstExisting(packFontsDir, {"Latin-Bold.ttf", "DejaVuSans-Bold.ttf"}));
    cjk = open(FirstExisting(packFontsDir, {"NotoSansSC-Regular.otf", "CJK-Regular.ttf", "CJK-Regular.ttc", "wqy-microhei.ttc"}));
    if (faces.empty()) {
        Log::Error("no font found in {}; text is not drawn", packFontsDir.string());
        return false;
    }
    const Face& metrics = *faces[static_cast<size_t>(latin >= 0 ? latin : cjk)];
    hb_font_extents_t ext{};
    if (hb_font_get_h_extents(metrics.hbFont, &ext)) {
        ascender = static_cast<float>(ext.ascender) / metrics.upem;
        descender = static_cast<float>(ext.descender) / metrics.upem;
        // The descender is negative, so subtracting it adds its depth: (1900 + 500 + 0) / 2048
        // gives 1.17. The floor of 1 keeps lines at least one font size apart.
        lineHeight =
            std::max(1.0f, (static_cast<float>(ext.ascender - ext.descender + ext.line_gap)) / metrics.upem);
    }
    std::string names;
    for (auto& f : faces) names += (names.empty() ? "" : ", ") + f->file;
    Log::Info("fonts: {}", names);
    return true;
}

std::vector<std::string> FontSet::FaceFiles() const {
    std::vector<std::string> out;
    for (auto& f : faces) out.push_back(f->file);
    return out;
}

// Order of choice: the real bold Latin face, the regular Latin face, then the CJK face.
// `synthetic` tells the caller that bold was asked for but a regular face was chosen, so the
// weight has to be faked.
int FontSet::FaceFor(char32_t c, bool bold, bool& synthetic) const {
    synthetic = false;
    auto has = [&](int i) { return i >= 0 && FT_Get_Char_Index(faces[static_cast<size_t>(i)]->ft, c) != 0; };
    if (bold && has(latinBold)) return latinBold;
    if (has(latin)) {
        synthetic = bold;
        return latin;
    }
    if (has(cjk)) {
        synthetic = bold;
        return cjk;
    }
    // Nothing has it: the first face draws its missing-glyph box.
    return latin >= 0 ? latin : cjk;
}

const std::vector<ShapedGlyph>& FontSet::Shape(std::string_view utf8, bool bold) const {
    auto& c = cache[bold ? 1 : 0];
    std::string key(utf8);
    if (auto it = c.find(key); it != c.end()) return it->second;
    scratch.clear();
    if (!faces.empty()) {
        // Split into segments of one face, then shape each with HarfBuzz.
        size_t i = 0;
        while (i < utf8.size()) {
            size_t start = i;
            bool synth = false;
            char32_t cp = NextCodePoint(utf8, i);
            int face = FaceFor(cp, bold, synth);
            size_t end = i;
            // Extends the segment while the face and the synthetic flag stay the same. In "ab 中"
            // the space joins "ab", and 中 starts a segment of the CJK face when the Latin face
            // lacks it.
            while (end < utf8.size()) {
                size_t j = end;
                bool s2 = false;
                char32_t next = NextCodePoint(utf8, j);
                // Spaces and punctuation that every face has stay with the segment they are in.
                bool shared = next == ' ' || next == '\t';
                if (!shared && (FaceFor(next, bold, s2) != face || s2 != synth)) break;
                end = j;
            }
            i = end;
            const Face& f = *faces[static_cast<size_t>(face)];
            hb_buffer_t* buf = hb_buffer_create();
            // The whole text goes in with the segment's range, so cluster values are byte offsets
            // in the full line and HarfBuzz can see the neighbouring characters.
            hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(start),
                               static_cast<int>(end - start));
            hb_buffer_guess_segment_properties(buf);
            hb_shape(f.hbFont, buf, nullptr, 0);
            unsigned n = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
            for (unsigned k = 0; k < n; ++k) {
                ShapedGlyph g;
                g.glyph = info[k].codepoint;
                g.cluster = info[k].cluster;
                g.advance = static_cast<float>(pos[k].x_advance) / f.upem + (synth ? 0.02f : 0.0f);
                g.xOffset = static_cast<float>(pos[k].x_offset) / f.upem;
                g.yOffset = static_cast<float>(pos[k].y_offset) / f.upem;
                g.face = static_cast<std::uint8_t>(face);
                g.syntheticBold = synth;
                scratch.push_back(g);
            }
            hb_buffer_destroy(buf);
        }
    }
    // A weight's cache is emptied as a whole once it holds more than 8192 lines, which ends the
    // references given out from it earlier.
    if (c.size() > 8192) c.clear();
    return c.emplace(std::move(key), scratch).first->second;
}

bool FontSet::Rasterize(const ShapedGlyph& g, int pixelSize, GlyphBitmap& out) const {
    if (g.face >= faces.size()) return false;
    FT_Face ft = faces[g.face]->ft;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size is state of the shared FT_Face, so it is set again before each load.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    if (FT_Load_Glyph(ft, g.glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (g.syntheticBold && ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&ft->glyph->outline, pixelSize * 2);  // 26.6 units: 1/32 of the size
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    // A blank glyph such as a space gives a 0 × 0 bitmap and still counts as success.
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // FreeType's rows are `pitch` bytes apart, which may be more than the width; the copy packs
    // them tightly.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, out.width,
                    out.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width));
    return true;
}

float FontSet::LineWidth(std::string_view utf8, float fontSize, bool bold) const {
    if (faces.empty()) return TextMeasurer::LineWidth(utf8, fontSize, bold);
    float w = 0;
    for (const ShapedGlyph& g : Shape(utf8, bold)) w += g.advance;
    return w * fontSize;
}

}  // namespace globe::gl
