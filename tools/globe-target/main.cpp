// globe-target --out DIR [--name Globe] [--seed N] [--width METRES] [--frames N] [--video]
// Writes DIR/NAME.jpg (a drawn sample globe map) and DIR/NAME.xml (its dataset), and with --frames N also
// N frames of the demo feed over that picture, as DIR/frames/frame_00000.png... or, with --video, as
// DIR/NAME-demo.avi. Exit status 2 on bad arguments, 1 when a file cannot be written.
#include "ar/DemoScene.h"
#include "ar/SampleTarget.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The Mat is a view on the image's own pixels, not a copy, so those pixels must outlive it.
// Passing the stride keeps rows aligned when they carry padding. The const_cast is there because
// Mat has no constructor for const data; the callers here only read through it.
cv::Mat AsMat(const globe::ar::Image& image) {
    return cv::Mat(image.height, image.width, CV_8UC(image.channels), const_cast<std::uint8_t*>(image.Row(0)),
                   static_cast<std::size_t>(image.stride));
}

// Returns the exit status for bad arguments, so main can report and leave in one statement.
int Usage(const std::string& why) {
    std::cerr << "globe-target: " << why << "\n"
              << "usage: globe-target --out DIR [--name Globe] [--seed N] [--width METRES] [--frames N] [--video]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The width stays text because it is only copied into the dataset's XML, never calculated
    // with.
    std::string outDir, name = "Globe", width = "0.30";
    unsigned seed = 1;
    int frames = 0;
    bool video = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The one option without a value, so it is handled before the check below; otherwise a
        // trailing --video would be refused.
        if (arg == "--video") {
            video = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        const std::string value = argv[++i];
        // stoul and stoi throw both for text that is no number and for one out of range; the catch
        // turns either into a usage error.
        try {
            if (arg == "--out")
                outDir = value;
            else if (arg == "--name")
                name = value;
            else if (arg == "--seed")
                seed = static_cast<unsigned>(std::stoul(value));
            else if (arg == "--width")
                width = value;
            else if (arg == "--frames")
                frames = std::stoi(value);
            else
                return Usage("unknown option " + arg);
        } catch (const std::exception&) {
            return Usage("bad number after " + arg);
        }
    }
    if (outDir.empty() || name.empty()) return Usage("--out is required");
    std::error_code ec;
    // A failure here is not reported on its own: without the folder, writing the picture below
    // fails and names the path.
    std::filesystem::create_directories(outDir, ec);

    const globe::ar::Image picture = globe::ar::DrawSampleTarget(800, 600, seed);
    const std::string picturePath = outDir + "/" + name + ".jpg";
    if (!cv::imwrite(picturePath, AsMat(picture), {cv::IMWRITE_JPEG_QUALITY, 92})) {
        std::cerr << "globe-target: cannot write " << picturePath << "\n";
        return 1;
    }
    // If the file does not open, the stream is already in a failed state and the output below does
    // nothing, so the single check after it covers opening too.
    std::ofstream xml(outDir + "/" + name + ".xml");
    xml << "<Dataset>\n  <ImageTarget name=\"" << name << "\" image=\"" << name << ".jpg\" width=\"" << width
        << "\"/>\n</Dataset>\n";
    if (!xml) {
        std::cerr << "globe-target: cannot write the dataset file\n";
        return 1;
    }

    if (frames > 0) {
        globe::ar::DemoSceneOptions options;
        options.seed = seed;
        options.frameCount = frames;
        const globe::ar::DemoScene scene(picture, options);
        cv::VideoWriter writer;
        // The && keeps the writer closed unless --video was given. The size passed here must be
        // that of the rendered frames.
        if (video && !writer.open(outDir + "/" + name + "-demo.avi", cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30,
                                  cv::Size(options.width, options.height))) {
            std::cerr << "globe-target: cannot write the video\n";
            return 1;
        }
        if (!video) std::filesystem::create_directories(outDir + "/frames", ec);
        for (int f = 0; f < frames; ++f) {
            const cv::Mat frame = AsMat(scene.Render(f));
            if (video) {
                writer.write(frame);
                continue;
            }
            // Zero padding keeps names in frame order when sorted as text: frame 7 becomes
            // frame_00007.png. The longest int still fits in 64 bytes.
            char file[64];
            std::snprintf(file, sizeof file, "/frames/frame_%05d.png", f);
            if (!cv::imwrite(outDir + file, frame)) {
                std::cerr << "globe-target: cannot write " << outDir << file << "\n";
                return 1;
            }
        }
    }
    return 0;
}
