// globe-y4m --source SPEC --out FILE.y4m [--frames N]
// Writes the first N frames (default 90) of a camera source (demo:PICTURE and the like) as a YUV4MPEG2
// video at 30 frames per second, 4:2:0, which Chromium's fake camera plays in a loop. Exit status 2 on bad
// arguments, 1 when the source does not open or the file cannot be written.
#include "ar/CameraSource.h"

#include <opencv2/imgproc.hpp>

#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage(const std::string& why) {
    std::cerr << "globe-y4m: " << why << "\n"
              << "usage: globe-y4m --source SPEC --out FILE.y4m [--frames N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string spec, out;
    int frames = 90;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--source")
            spec = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--frames") {
            try {
                frames = std::stoi(value);
            } catch (const std::exception&) {
                return Usage("--frames needs a number");
            }
            if (frames <= 0) return Usage("--frames needs a positive number");
        } else
            return Usage("unknown argument " + arg);
    }
    if (spec.empty() || out.empty()) return Usage("--source and --out are required");
    std::string error;
    auto source = globe::ar::CreateCameraSource(spec, &error);
    if (!source || !source->Open()) {
        std::cerr << "globe-y4m: " << (source ? "cannot open " + spec : error) << "\n";
        return 1;
    }
    const int w = source->Width() & ~1, h = source->Height() & ~1;
    if (w <= 0 || h <= 0) {
        std::cerr << "globe-y4m: " << spec << " has no frame size\n";
        return 1;
    }
    std::ofstream file(out, std::ios::binary);
    file << "YUV4MPEG2 W" << w << " H" << h << " F30:1 Ip A1:1 C420jpeg\n";
    globe::ar::Image frame;
    cv::Mat yuv;
    int written = 0;
    for (; written < frames && source->Read(frame); ++written) {
        const cv::Mat bgr(frame.height, frame.width, CV_8UC(frame.channels), frame.Row(0),
                          static_cast<std::size_t>(frame.stride));
        const int code = frame.channels == 1   ? cv::COLOR_GRAY2BGR
                         : frame.channels == 4 ? cv::COLOR_BGRA2BGR
                                               : -1;
        cv::Mat three = bgr;
        if (code >= 0) cv::cvtColor(bgr, three, code);
        cv::cvtColor(three(cv::Rect(0, 0, w, h)), yuv, cv::COLOR_BGR2YUV_I420);
        file << "FRAME\n";
        file.write(reinterpret_cast<const char*>(yuv.data), static_cast<std::streamsize>(yuv.total()));
    }
    if (!file || written == 0) {
        std::cerr << "globe-y4m: cannot write " << out << "\n";
        return 1;
    }
    std::cout << "globe-y4m: " << written << " frames of " << w << "x" << h << " from "
              << source->Description() << "\n";
    return 0;
}
