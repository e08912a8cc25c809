/*
 * Reads frames from a camera or a video file through four functions looked up at run time in a
 * shared library. The first Open, or an earlier LoadVideoModule call, loads that library once for
 * the process, and the sources share its function pointers. Open obtains a handle, Read copies a
 * frame out of the library's buffer into an Image, and Close gives the handle back. Without a
 * handle Read returns false, so Open must have succeeded first.
 */
#include "ar/internal/VideoCaptureSource.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>

namespace globe::ar {
namespace {

struct VideoModule {
    GlobeVideoOpen open = nullptr;
    GlobeVideoRead read = nullptr;
    GlobeVideoFocus focus = nullptr;
    GlobeVideoClose close = nullptr;
    std::string error;  // why the module is missing
    // A library lacking even one symbol counts as missing, so after this single test a caller may
    // use any of the four pointers.
    explicit operator bool() const { return open && read && focus && close; }
};

// The module beside the running program first (an installed or copied program carries its own), then
// where the build put it.
void* OpenModuleFile() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = self.parent_path() / GLOBE_VIDEO_MODULE_FILE;
        if (std::filesystem::exists(beside, ec))
            if (void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
#ifdef GLOBE_VIDEO_MODULE_BUILT
    if (void* handle = dlopen(GLOBE_VIDEO_MODULE_BUILT, RTLD_NOW | RTLD_LOCAL)) return handle;
#endif
    // A bare name without a slash makes dlopen search the system's library paths. This is the last
    // attempt, so its failure is the one dlerror reports in Module.
    return dlopen(GLOBE_VIDEO_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
}

const VideoModule& Module() {
    static VideoModule module;
    static std::once_flag once;
    // Runs once whatever the outcome: a failed load is not tried again, and its message stays for
    // later sources.
    std::call_once(once, [] {
        void* handle = OpenModuleFile();
        if (!handle) {
            const char* why = dlerror();
            module.error = std::string("no video module: ") + (why ? why : GLOBE_VIDEO_MODULE_FILE);
            return;
        }
        // The module stays loaded for the life of the process: OpenCV's back ends keep threads of their own.
        module.open = reinterpret_cast<GlobeVideoOpen>(dlsym(handle, "globe_video_open"));
        module.read = reinterpret_cast<GlobeVideoRead>(dlsym(handle, "globe_video_read"));
        module.focus = reinterpret_cast<GlobeVideoFocus>(dlsym(handle, "globe_video_focus"));
        module.close = reinterpret_cast<GlobeVideoClose>(dlsym(handle, "globe_video_close"));
    });
    return module;
}

}  // namespace

void LoadVideoModule() { Module(); }

VideoCaptureSource::VideoCaptureSource(std::string location_, bool live_) : location(std::move(location_)), live(live_) {}

VideoCaptureSource::~VideoCaptureSource() { Close(); }

void VideoCaptureSource::Close() {
    if (video) Module().close(video);
    video = nullptr;
}

bool VideoCaptureSource::Open() {
    // Reopening gives back the previous handle first, or it would leak.
    Close();
    const VideoModule& module = Module();
    if (!module) {
        problem = module.error;
        return false;
    }
    GlobeVideoInfo info{};
    video = module.open(location.c_str(), live ? 1 : 0, &info);
    if (!video) return false;
    width = info.width;
    height = info.height;
    // A rate outside 1 to 500, or NaN, becomes 30: a reported 0 gives 30, while 29.97 is kept.
    rate = info.fps > 1 && info.fps < 500 ? info.fps : 30;
    mode = info.mode;
    return true;
}

bool VideoCaptureSource::Read(Image& frame) {
    if (!video) return false;
    const unsigned char* bgr = nullptr;
    int w = 0, h = 0;
    std::size_t stride = 0;
    if (!Module().read(video, &bgr, &w, &h, &stride) || w <= 0 || h <= 0) return false;
    frame = Image::Create(w, h, 3);
    // Goes row by row because stride may exceed the w * 3 bytes of pixels; at w = 640 each row
    // copies 1920 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(frame.Row(y), bgr + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(w) * 3);
    // The size follows the frames, replacing what Open was told if the stream delivers another.
    width = w;
    height = h;
    return !frame.Empty();
}

bool VideoCaptureSource::SetFocusMode(FocusMode mode) {
    if (!live) return true;
    if (!video) return false;
    // The enum's numbers must match the module's focus codes, since only the int crosses the C
    // interface.
    return Module().focus(video, static_cast<int>(mode)) != 0;
}

std::string VideoCaptureSource::Description() const {
    const std::string what = (live ? "camera " : "video ") + location;
    if (!problem.empty()) return what + " (" + problem + ")";
    return what + (mode.empty() ? "" : " at " + mode);
}

}  // namespace globe::ar
