#include "engine/render/GifImage.h"

#include "engine/core/Log.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace globe {
namespace {

const char* ErrorText(int error) {
    const char* text = GifErrorString(error);
    return text ? text : "unknown error";
}

struct Reader {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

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

std::shared_ptr<GifImage> GifImage::Decode(std::span<const std::uint8_t> bytes) {
    Reader reader{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, &ReadFromMemory, &error));
    if (!gif) {
        Log::Warning("gif: not a GIF picture ({})", ErrorText(error));
        return nullptr;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        Log::Warning("gif: damaged picture ({})", ErrorText(gif->Error));
        return nullptr;
    }
    const int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || gif->ImageCount <= 0) {
        Log::Warning("gif: a picture of {} x {} with {} frames cannot be shown", w, h, gif->ImageCount);
        return nullptr;
    }
    auto out = std::make_shared<GifImage>();
    out->width = w;
    out->height = h;
    // The canvas in file order (top row first), RGBA.
    std::vector<std::uint8_t> canvas(static_cast<size_t>(w) * h * 4, 0);
    std::vector<std::uint8_t> saved;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), i, &gcb);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            const int cy = d.Top + y;
            if (cy < 0 || cy >= h) continue;
            for (int x = 0; x < d.Width; ++x) {
                const int cx = d.Left + x;
                if (cx < 0 || cx >= w) continue;
                const int index = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
                if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
                const GifColorType c = map->Colors[index];
                std::uint8_t* p = &canvas[(static_cast<size_t>(cy) * w + cx) * 4];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
                p[3] = 255;
            }
        }
        auto texture = std::make_shared<Texture>(w, h);
        auto px = texture->MutablePixels();
        const size_t row = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y) std::memcpy(&px[static_cast<size_t>(h - 1 - y) * row], &canvas[y * row], row);
        out->frames.push_back({std::move(texture), gcb.DelayTime / 100.0f});
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
                for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x)
                    std::memset(&canvas[(static_cast<size_t>(y) * w + x) * 4], 0, 4);
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS && !saved.empty()) {
            canvas = saved;
        }
    }
    return out;
}

}  // namespace globe
