#include "ar/internal/BrowserCameraSource.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/threading.h>

#include <atomic>
#include <vector>

// The page's JavaScript names the call's arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace globe::ar {

namespace {

// Shared with the page's frame pump (web/camera.js), which keeps writing while the stream runs: it lives
// as long as the program, so a pump that outlasts a source never writes into freed memory.
struct Shared {
    std::atomic<std::int32_t> frames{0};   // frames written; the newest is in buffer[frames & 1]
    std::atomic<std::int32_t> reading{0};  // 1 + the buffer Read is converting, which the pump then skips
    std::atomic<std::int32_t> ended{0};    // the stream stopped (the camera was taken away)
    std::vector<std::uint8_t> buffer[2];
};

Shared& TheShared() {
    static auto* shared = new Shared;
    return *shared;
}

}  // namespace

BrowserCameraSource::~BrowserCameraSource() {
    if (open) MAIN_THREAD_EM_ASM({ Module.globeCamera.stop(); });
}

bool BrowserCameraSource::Available() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.globeCamera && Module.globeCamera.video ? 1 : 0; }) != 0;
}

bool BrowserCameraSource::Open() {
    const int size = MAIN_THREAD_EM_ASM_INT({
        const c = Module.globeCamera;
        if (!c || !c.video || c.ended) return 0;
        return (c.video.videoWidth << 16) | c.video.videoHeight;
    });
    if (size <= 0) return false;
    width = size >> 16;
    height = size & 0xffff;
    if (width <= 0 || height <= 0) return false;
    Shared& s = TheShared();
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    for (auto& b : s.buffer)
        if (b.size() != bytes) b.assign(bytes, 0);
    lastFrame = s.frames.load();
    // clang-format off
    MAIN_THREAD_EM_ASM({ Module.globeCamera.start(() => wasmMemory.buffer, $0, $1, $2, $3, $4); },
                       &s.frames, &s.reading, &s.ended, s.buffer[0].data(), s.buffer[1].data());
    // clang-format on
    open = true;
    return true;
}

bool BrowserCameraSource::Read(Image& frame) {
    if (!open) return false;
    Shared& s = TheShared();
    // Short waits, so that a stopping tracker is never held up for long.
    std::int32_t n = s.frames.load();
    for (int tries = 0; n == lastFrame && tries < 4; ++tries) {
        if (s.ended.load()) return false;
        emscripten_futex_wait(&s.frames, static_cast<std::uint32_t>(n), 25);
        n = s.frames.load();
    }
    if (n == lastFrame) return false;
    // Claim the newest buffer, then make sure it is still the newest: the pump may have moved on meanwhile.
    for (;;) {
        s.reading.store(1 + (n & 1));
        const std::int32_t again = s.frames.load();
        if (again == n) break;
        n = again;
    }
    const std::uint8_t* rgba = s.buffer[n & 1].data();
    frame = Image::Create(width, height, 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t* out = frame.Row(y);
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    s.reading.store(0);
    lastFrame = n;
    return true;
}

std::string BrowserCameraSource::Description() const {
    return "the browser's camera, " + std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace globe::ar
#endif
