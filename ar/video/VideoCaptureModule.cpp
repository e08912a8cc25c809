// The video module: cameras (V4L2) and video files through OpenCV's VideoCapture, behind the C face of
// ar/internal/VideoModule.h. A camera is opened at the best mode it offers among 1280 x 720 and
// 640 x 480, raw or MJPEG: the largest that still runs at 25 frames per second or more (MJPEG where the
// raw mode is slower).
#include "ar/internal/VideoModule.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

struct GlobeVideo {
    cv::VideoCapture capture;
    cv::Mat buffer;
};

namespace {

std::string ChooseMode(cv::VideoCapture& capture) {
    struct Mode {
        int width, height;
        bool mjpeg;
    };
    constexpr Mode kModes[] = {{1280, 720, false}, {1280, 720, true}, {640, 480, false}, {640, 480, true}};
    const auto apply = [&](const Mode& m) {
        capture.set(cv::CAP_PROP_FOURCC, m.mjpeg ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G')
                                                 : cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V'));
        capture.set(cv::CAP_PROP_FRAME_WIDTH, m.width);
        capture.set(cv::CAP_PROP_FRAME_HEIGHT, m.height);
        capture.set(cv::CAP_PROP_FPS, 30);
        return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)) == m.width &&
               static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT)) == m.height;
    };
    const Mode* chosen = nullptr;
    for (const Mode& m : kModes) {
        if (!apply(m)) continue;
        const double fps = capture.get(cv::CAP_PROP_FPS);
        if (fps <= 0 || fps >= 25) {  // a driver that does not say is taken at its word
            chosen = &m;
            break;
        }
    }
    if (!chosen) apply(kModes[2]);
    // Keep the driver's queue short: the tracker wants the newest frame, not a backlog.
    capture.set(cv::CAP_PROP_BUFFERSIZE, 1);
    const int fourcc = static_cast<int>(capture.get(cv::CAP_PROP_FOURCC));
    const char code[5] = {static_cast<char>(fourcc & 255), static_cast<char>((fourcc >> 8) & 255),
                          static_cast<char>((fourcc >> 16) & 255), static_cast<char>((fourcc >> 24) & 255), 0};
    return std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH))) + "x" +
           std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT))) + " " + code + " " +
           std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FPS) + 0.5)) + " fps";
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) GlobeVideo* globe_video_open(const char* location, int live,
                                                                    GlobeVideoInfo* info) {
    const std::string where = location ? location : "";
    const bool isIndex = !where.empty() && std::all_of(where.begin(), where.end(),
                                                       [](unsigned char c) { return std::isdigit(c); });
    auto* video = new GlobeVideo;
    const bool opened = live ? (isIndex ? video->capture.open(std::stoi(where), cv::CAP_V4L2)
                                        : video->capture.open(where, cv::CAP_V4L2))
                             : video->capture.open(where, cv::CAP_ANY);
    if (!opened || !video->capture.isOpened()) {
        delete video;
        return nullptr;
    }
    const std::string mode = live ? ChooseMode(video->capture) : std::string();
    info->width = static_cast<int>(video->capture.get(cv::CAP_PROP_FRAME_WIDTH));
    info->height = static_cast<int>(video->capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    info->fps = video->capture.get(cv::CAP_PROP_FPS);
    std::snprintf(info->mode, sizeof info->mode, "%s", mode.c_str());
    return video;
}

__attribute__((visibility("default"))) int globe_video_read(GlobeVideo* video, const unsigned char** bgr,
                                                            int* width, int* height, std::size_t* stride) {
    if (!video->capture.isOpened() || !video->capture.read(video->buffer) || video->buffer.empty()) return 0;
    if (video->buffer.channels() == 1) cv::cvtColor(video->buffer, video->buffer, cv::COLOR_GRAY2BGR);
    if (video->buffer.type() != CV_8UC3) return 0;
    *bgr = video->buffer.ptr();
    *width = video->buffer.cols;
    *height = video->buffer.rows;
    *stride = video->buffer.step;
    return 1;
}

__attribute__((visibility("default"))) int globe_video_focus(GlobeVideo* video, int mode) {
    if (!video->capture.isOpened()) return 0;
    switch (mode) {
        case 0:
            return video->capture.set(cv::CAP_PROP_AUTOFOCUS, 0);
        case 1:
            // V4L2 has no one-shot focus control in OpenCV; switching continuous focus off and on makes
            // the driver refocus once on most UVC cameras.
            return video->capture.set(cv::CAP_PROP_AUTOFOCUS, 0) && video->capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
        case 2:
            return video->capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
    }
    return 0;
}

__attribute__((visibility("default"))) void globe_video_close(GlobeVideo* video) { delete video; }

}
