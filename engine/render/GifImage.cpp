/*
 * Turns the bytes of a GIF into a list of full-size textures with delays, using giflib's
 * record-by-record reading. giflib pulls its input through ReadFromMemory, which advances a Reader
 * on Decode's stack, so that Reader must outlive the giflib handle. Decode walks the records: a
 * graphics control extension sets how the next image is treated, the image is painted over one
 * shared RGBA canvas, and the canvas is copied into a texture before disposal alters it for the
 * next frame. A failed read or a passed limit drops the frames gathered so far and returns null.
 */
#include "engine/render/GifImage.h"

#include "engine/core/Log.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace globe {
namespace {

// GifErrorString gives null for codes it does not know, which must not reach the log formatter.
const char* ErrorText(int error) {
    const char* text = GifErrorString(error);
    return text ? text : "unknown error";
}

// Position in the input; `at` never passes bytes.size(), so the subtraction in ReadFromMemory
// cannot wrap.
struct Reader {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

// giflib's input callback. With 10 bytes, `at` at 8 and a request for 5, it copies 2 and returns
// 2; giflib takes the short count as a read error, which is how a truncated file is noticed.
int ReadFromMemory(GifFileType* file, GifByteType* out, int length) {
    auto* r = static_cast<Reader*>(file->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), r->bytes.size() - r->at);
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

struct Closer {
    void operator()(GifFileType* f) const {
        int error = 0;
        DGifCloseFile(f, &error);
    }
};

}  // namespace

std::shared_ptr<GifImage> GifImage::Decode(std::span<const std::uint8_t> bytes, std::size_t pixelBudget) {
    Reader reader{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, &ReadFromMemory, &error));
    if (!gif) {
        Log::Warning("gif: not a GIF picture ({})", ErrorText(error));
        return nullptr;
    }
    const int w = gif->SWidth, h = gif->SHeight;
    // Negative sides count as 0 here, since casting them to size_t would give huge values.
    const size_t canvasPixels = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || canvasPixels > std::min(pixelBudget, kMaxPicturePixels)) {
        Log::Warning("gif: a picture of {} x {} is too large to show", w, h);
        return nullptr;
    }
    auto out = std::make_shared<GifImage>();
    out->width = w;
    out->height = h;
    // The canvas in file order (top row first), RGBA. Frames are drawn as they are read, one row at a
    // time, so a frame's own size (which the file may make far larger than the canvas) costs one row.
    std::vector<std::uint8_t> canvas(canvasPixels * 4, 0);
    std::vector<std::uint8_t> saved;
    std::vector<GifPixelType> line;
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    auto damaged = [&] {
        Log::Warning("gif: damaged picture ({})", ErrorText(gif->Error));
        return nullptr;
    };
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return damaged();
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return damaged();
            // block[0] is the length of the data that starts at block + 1; the control block needs
            // 4 bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                DGifExtensionToGCB(block[0], block + 1, &gcb);
            // The remaining sub-blocks must be read up to the null one, or the next record type
            // would be read from the middle of this extension.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return damaged();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) return damaged();
        // Checked before the frame is decoded: a 100 x 100 canvas with a budget of 25000 allows
        // two frames (20000) and refuses the third (30000).
        if ((out->frames.size() + 1) * canvasPixels > std::min(pixelBudget, kMaxPicturePixels)) {
            Log::Warning("gif: a picture of {} x {} with more than {} frames is too large to show", w, h,
                         out->frames.size());
            return nullptr;
        }
        const GifImageDesc d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
        line.resize(static_cast<size_t>(std::max(d.Width, 1)));
        // Interlaced frames arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        // For an interlaced height of 10 the rows come as 0, 8, then 4, then 2, 6, then 1, 3, 5,
        // 7, 9.
        for (int pass = 0; pass < (d.Interlace ? 4 : 1); ++pass) {
            for (int y = d.Interlace ? kStart[pass] : 0; y < d.Height; y += d.Interlace ? kStep[pass] : 1) {
                // Rows off the canvas are still decoded, because the compressed pixels can only be
                // read in sequence.
                if (DGifGetLine(gif.get(), line.data(), d.Width) != GIF_OK) return damaged();
                const int cy = d.Top + y;
                if (cy < 0 || cy >= h) continue;
                for (int x = 0; x < d.Width; ++x) {
                    const int cx = d.Left + x;
                    if (cx < 0 || cx >= w) continue;
                    const int index = line[static_cast<size_t>(x)];
                    // A skipped pixel keeps what earlier frames left on the canvas.
                    if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
                    const GifColorType c = map->Colors[index];
                    std::uint8_t* p = &canvas[(static_cast<size_t>(cy) * w + cx) * 4];
                    p[0] = c.Red;
                    p[1] = c.Green;
                    p[2] = c.Blue;
                    p[3] = 255;
                }
            }
        }
        auto texture = std::make_shared<Texture>(w, h);
        auto px = texture->MutablePixels();
        const size_t row = static_cast<size_t>(w) * 4;
        // The texture takes its bottom row first, so with h = 3 canvas row 0 goes to texture row
        // 2.
        for (int y = 0; y < h; ++y) std::memcpy(&px[static_cast<size_t>(h - 1 - y) * row], &canvas[y * row], row);
        // DelayTime is in hundredths of a second: 10 becomes 0.1.
        out->frames.push_back({std::move(texture), gcb.DelayTime / 100.0f});
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
                for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x)
                    std::memset(&canvas[(static_cast<size_t>(y) * w + x) * 4], 0, 4);
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS && !saved.empty()) {
            canvas = saved;
        }
        // A control block applies to one image, so the next starts from the defaults.
        gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    if (out->frames.empty()) {
        Log::Warning("gif: a picture without frames");
        return nullptr;
    }
    return out;
}

}  // namespace globe
