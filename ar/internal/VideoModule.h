#pragma once
// The plain C face of the video module (libglobe-ar-video.so), which reads cameras and video files with
// OpenCV's VideoCapture. It lives in a module of its own, opened on first use, because OpenCV's video
// and picture-file libraries pull in some 200 more shared libraries (ffmpeg, GDAL, HDF5...) whose loading
// alone would double the program's start-up.
#include <cstddef>

extern "C" {

struct GlobeVideo;

struct GlobeVideoInfo {
    int width;
    int height;
    double fps;
    char mode[64];  // "1280x720 MJPG 30 fps" for cameras, empty for files
};

// A device path or index when `live`, else a video file; null when it cannot be opened.
typedef GlobeVideo* (*GlobeVideoOpen)(const char* location, int live, GlobeVideoInfo* info);
// The next frame as 8-bit BGR, valid until the next call; 0 at the end or on an error.
typedef int (*GlobeVideoRead)(GlobeVideo* video, const unsigned char** bgr, int* width, int* height,
                              std::size_t* stride);
// 1 when the device took the focus mode (0 fixed, 1 one refocus, 2 continuous).
typedef int (*GlobeVideoFocus)(GlobeVideo* video, int mode);
typedef void (*GlobeVideoClose)(GlobeVideo* video);

}

#define GLOBE_VIDEO_MODULE_FILE "libglobe-ar-video.so"
