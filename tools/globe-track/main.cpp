// globe-track --dataset FILE.xml --source SPEC [--intrinsics FX,FY,CX,CY[,K1,K2]] [--out FILE.csv]
// Runs the tracker over every frame of SPEC, as fast as it can, each frame once and in order, and writes
//   frame,target,status,info,x0,y0,x1,y1,x2,y2,x3,y3,rx,ry,rz,tx,ty,tz,ms
// per frame and target: the picture's corners, then the target's pose in camera coordinates (x right,
// y down, z forward) as a Rodrigues rotation vector in radians and a translation in metres. All of them are
// empty while the target is not shown; a globe target has no corners, so those stay empty for it. Exit
// status 2 on bad arguments, 1 when the dataset or the source cannot be opened. Without --intrinsics the
// focal length is estimated from the tracked views of a planar target and used as soon as it is known (the
// log says when).
#include "ar/CameraSource.h"
#include "ar/Dataset.h"
#include "ar/FocalLengthEstimator.h"
#include "ar/ImageTracker.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

int Usage(const char* why) {
    std::cerr << "globe-track: " << why << "\n"
              << "usage: globe-track --dataset FILE.xml --source SPEC [--intrinsics FX,FY,CX,CY[,K1,K2]] [--out FILE.csv]\n"
              << "SPEC: v4l2:/dev/videoN, camera:N, demo:[PICTURE], globe:[PICTURE], a folder of numbered frames or a video\n"
              << "file\n";
    return 2;
}

bool ParseIntrinsics(const std::string& text, globe::ar::CameraIntrinsics& k) {
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%f,%f,%f,%f,%f,%f%c", &k.fx, &k.fy, &k.cx, &k.cy, &k.k1, &k.k2, &tail);
    if (read == 4) k.k1 = k.k2 = 0;
    return (read == 4 || read == 6) && k.Valid();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace globe::ar;
    std::string datasetPath, sourceSpec, outPath;
    CameraIntrinsics intrinsics;
    bool haveIntrinsics = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage("runs the image-target tracker over a camera source");
            return 0;
        }
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--dataset")
            datasetPath = value;
        else if (arg == "--source")
            sourceSpec = value;
        else if (arg == "--out")
            outPath = value;
        else if (arg == "--intrinsics") {
            if (!ParseIntrinsics(value, intrinsics))
                return Usage("--intrinsics needs FX,FY,CX,CY or FX,FY,CX,CY,K1,K2 with FX, FY > 0");
            haveIntrinsics = true;
        } else
            return Usage(("unknown option " + arg).c_str());
    }
    if (datasetPath.empty() || sourceSpec.empty()) return Usage("--dataset and --source are required");

    std::string error;
    const auto dataset = Dataset::Load(datasetPath, &error);
    if (!dataset) {
        std::cerr << "globe-track: " << error << "\n";
        return 1;
    }
    auto source = CreateCameraSource(sourceSpec, &error);
    if (!source) {
        std::cerr << "globe-track: " << error << "\n";
        return 1;
    }
    if (!source->Open()) {
        std::cerr << "globe-track: cannot open " << source->Description() << "\n";
        return 1;
    }

    std::ofstream file;
    if (!outPath.empty()) {
        file.open(outPath, std::ios::trunc);
        if (!file) {
            std::cerr << "globe-track: cannot write " << outPath << "\n";
            return 1;
        }
    }
    std::ostream& out = outPath.empty() ? std::cout : file;

    ImageTracker tracker;
    tracker.ActivateDataset(dataset);
    // Without --intrinsics the tracker's own assumption (a 60 degree horizontal field of view) holds until
    // the tracked views have determined the focal length.
    if (haveIntrinsics) tracker.SetCameraIntrinsics(intrinsics);
    std::unique_ptr<FocalLengthEstimator> estimator;
    constexpr int kEstimateEvery = 5;  // neighbouring frames add little: take every fifth tracked one

    out << "frame,target,status,info,x0,y0,x1,y1,x2,y2,x3,y3,rx,ry,rz,tx,ty,tz,ms\n";
    Image frame;
    long index = 0;
    char number[32];
    const double frameTime = 1.0 / (source->FrameRate() > 0 ? source->FrameRate() : 30.0);
    for (; source->Read(frame); ++index) {
        const FrameResult& result = tracker.ProcessFrame(frame, static_cast<double>(index) * frameTime);
        if (!haveIntrinsics && index % kEstimateEvery == 0) {
            if (!estimator) estimator = std::make_unique<FocalLengthEstimator>(frame.width, frame.height);
            for (const TargetResult& t : result.targets) {
                if (t.status != TargetStatus::TRACKED) continue;
                const ImageTargetInfo info = tracker.Target(t.index);
                if (info.globe) continue;
                if (!estimator->AddView(t.corners, info.pictureWidth, info.pictureHeight)) continue;
                const CameraIntrinsics estimated = estimator->Intrinsics(20);
                if (!estimated.Valid()) continue;
                tracker.SetCameraIntrinsics(estimated);
                haveIntrinsics = true;
                std::cerr << "globe-track: focal length " << estimated.fx << " px, estimated from "
                          << estimator->Views() << " views at frame " << index << "\n";
                break;
            }
        }
        std::snprintf(number, sizeof number, "%.3f", result.milliseconds);
        for (const TargetResult& target : result.targets) {
            out << index << ',' << target.name << ',' << TargetStatusName(target.status) << ','
                << TargetStatusInfoName(target.info);
            const bool shown = IsShown(target.status);
            const bool globe = tracker.Target(target.index).globe;
            for (const Point2& corner : target.corners) {
                if (shown && !globe) {
                    char xy[48];
                    std::snprintf(xy, sizeof xy, ",%.2f,%.2f", corner.x, corner.y);
                    out << xy;
                } else {
                    out << ",,";
                }
            }
            if (shown) {
                const std::array<float, 3> r = target.pose.RotationVector();
                const std::array<float, 3>& t = target.pose.translation;
                char pose[160];
                std::snprintf(pose, sizeof pose, ",%.5f,%.5f,%.5f,%.5f,%.5f,%.5f", r[0], r[1], r[2], t[0], t[1], t[2]);
                out << pose;
            } else {
                out << ",,,,,,";
            }
            out << ',' << number << '\n';
        }
    }
    std::cerr << "globe-track: " << index << " frames of " << source->Description() << "\n";
    return out ? 0 : 1;
}
