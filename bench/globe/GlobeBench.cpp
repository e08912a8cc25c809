// Sections: [1] scoring  [2] running the trackers over a sequence  [3] the report
// bench-globe [--seed N] [--frames N] [--picture FILE] [--only NAME] [--save DIR] [--peer on|off]
// Scores our globe tracker and the per-frame peer on rendered globe sequences with ground truth, in the same
// run, on one core, 640 x 480 at 30 frames per second. Times are the thread's processor time per frame.
// recall: frames with the globe in view reported shown (LIMITED, DETECTED or TRACKED) with the rotation
//   within 5 degrees, the centre within 10 % of the projected radius and the distance within 5 %.
// false positives: frames claiming the globe (not EXTENDED_TRACKED) when no globe is in the frame (the
//   plain and the other ball, the stretches with the ball wholly out of the frame), or more than 20 degrees
//   or half a radius off.
// held when gone: frames still showing a pose (EXTENDED_TRACKED included) after the ball has been wholly out
//   of the frame for more than two frames.
#include "GlobePeer.h"

#include "ar/Dataset.h"
#include "ar/GlobeScene.h"
#include "ar/ImageTracker.h"
#include "ar/internal/ImageConvert.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

using namespace globe::ar;

namespace {

constexpr double kPi = 3.14159265358979;
// The order here is the order of the report's rows. A scenario missing from this list is never
// run, and --only cannot reach it, because main filters this same array.
constexpr GlobeScenario kScenarios[] = {
    GlobeScenario::Orbit,     GlobeScenario::Spin,  GlobeScenario::SteadySpin, GlobeScenario::Close,
    GlobeScenario::Far,       GlobeScenario::Above, GlobeScenario::Ring,       GlobeScenario::Hand,
    GlobeScenario::Glare,     GlobeScenario::Dim,   GlobeScenario::Leave,      GlobeScenario::PlainBall,
    GlobeScenario::OtherBall,
};

// [1] scoring ------------------------------------------------------------------------------------------

struct Score {
    // inView is the denominator of recall, while falsePositives is counted over frames with and
    // without a globe. RunSequence fills heldGone only for our tracker, so it stays 0 in the
    // peer's Score.
    int inView = 0, recalled = 0, falsePositives = 0, frames = 0, heldGone = 0;
    // rotationErrors gets a value only for frames that are in view and claimed, so a missed frame
    // lowers recall but leaves the median error alone. trackMs and searchMs split the entries of
    // ms between them for our tracker and stay empty for the peer.
    std::vector<double> rotationErrors, ms, trackMs, searchMs;

    // Joins the raw samples instead of averaging results, so the medians in the "all" row are
    // taken over the frames of every sequence run, not over per-sequence medians.
    void Add(const Score& o) {
        inView += o.inView;
        recalled += o.recalled;
        falsePositives += o.falsePositives;
        heldGone += o.heldGone;
        frames += o.frames;
        rotationErrors.insert(rotationErrors.end(), o.rotationErrors.begin(), o.rotationErrors.end());
        ms.insert(ms.end(), o.ms.begin(), o.ms.end());
        trackMs.insert(trackMs.end(), o.trackMs.begin(), o.trackMs.end());
        searchMs.insert(searchMs.end(), o.searchMs.begin(), o.searchMs.end());
    }
};

// Works on a copy because nth_element reorders its input. An even count yields the upper of the
// two middle values: {1, 2, 3, 4} takes index 2 and gives 3. An empty list gives NaN, which Number
// prints as a dash.
double Median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Matx stores its values row by row, so this reads the pose's nine numbers as a row-major matrix.
cv::Matx33d Rotation(const Pose& p) {
    cv::Matx33d r;
    for (int i = 0; i < 9; ++i) r.val[i] = p.rotation[static_cast<std::size_t>(i)];
    return r;
}

cv::Vec3d Centre(const Pose& p) {
    return {p.translation[0], p.translation[1], p.translation[2]};
}

// The product a * b^T is the rotation left between the two, and its trace is 1 + 2 cos(angle): a
// trace of 3 means 0 degrees, a trace of 1 means 90.
double RotationErrorDegrees(const cv::Matx33d& a, const cv::Matx33d& b) {
    const cv::Matx33d d = a * b.t();
    // Rounding can push the cosine of two nearly equal rotations just past 1, where acos would
    // return NaN; the clamp prevents that.
    const double c = std::clamp((d(0, 0) + d(1, 1) + d(2, 2) - 1) / 2, -1.0, 1.0);
    return std::acos(c) * 180 / kPi;
}

// Adds one frame to s for either tracker. When claimed is false, rotation and centre are never
// read, so the caller may pass a pose that was not set.
void ScoreFrame(const GlobeFrameTruth& truth, const CameraIntrinsics& k, bool claimed,
                const cv::Matx33d& rotation, const cv::Vec3d& centre, Score& s) {
    ++s.frames;
    const cv::Vec3d trueCentre = Centre(truth.pose);
    // An unclaimed frame gets 180 degrees, 1e9 pixels and a distance error of 1, each beyond its
    // limit, so the test for a right pose needs no check of claimed.
    const double rotError = claimed ? RotationErrorDegrees(rotation, Rotation(truth.pose)) : 180;
    // Projects the centre through the pinhole model and measures pixels from the true one. With fx
    // 600, x 0.1 and z 0.5 it lands 120 pixels right of cx. A claimed centre at or behind the
    // camera has no valid projection; its 1e9 makes the frame a false positive.
    const double centreError = claimed && centre[2] > 0
                                   ? std::hypot(k.fx * centre[0] / centre[2] + k.cx - truth.centre.x,
                                                k.fy * centre[1] / centre[2] + k.cy - truth.centre.y)
                                   : 1e9;
    const double distanceError = claimed ? std::abs(cv::norm(centre) / cv::norm(trueCentre) - 1) : 1;
    // The pixel limit scales with the ball's size in the frame: at a radius of 80 pixels the
    // centre may be 8 off here, and a claim turns into a false positive beyond 40.
    const bool right = rotError <= 5 && centreError <= 0.1 * truth.radiusPixels && distanceError <= 0.05;
    if (truth.inView) {
        ++s.inView;
        if (right) ++s.recalled;
        if (claimed) s.rotationErrors.push_back(rotError);
    }
    const bool globePresent = truth.globeShown && truth.visibleShare > 0;
    // Recall and false positives are not complements. A claim in view that is 10 degrees off but
    // well centred is neither recalled nor a false positive; it only adds to rotationErrors.
    if (claimed && (!globePresent || rotError > 20 || centreError > 0.5 * truth.radiusPixels))
        ++s.falsePositives;
}

// [2] running the trackers over a sequence ---------------------------------------------------------------

// The thread's processor time: a machine shared with other work must not make either tracker look slower.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Run {
    Score ours, peer;
};

// Renders one scenario and gives each frame to both trackers. Our tracker is created anew here, so
// nothing it learned carries over from one sequence to the next. A null peerPipeline skips the
// peer.
Run RunSequence(const Image& picture, const std::shared_ptr<Dataset>& dataset, GlobePeer* peerPipeline,
                GlobeScenario scenario, unsigned seed, int frames, const std::string& saveFolder) {
    GlobeSceneOptions options;
    options.scenario = scenario;
    options.seed = seed;
    options.frameCount = frames;
    // The scene's ball takes its size from the dataset; a different size would shift the distance
    // error of every pose.
    options.diameterMetres = dataset->Target(0).widthMetres;
    const GlobeScene scene(picture, options);
    const CameraIntrinsics k = scene.Intrinsics();
    const cv::Matx33d camera(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    ImageTracker tracker;
    tracker.ActivateDataset(dataset);
    tracker.SetCameraIntrinsics(k);
    Run run;
    bool wasFound = false;
    int goneFor = 0;
    for (int i = 0; i < frames; ++i) {
        GlobeFrameTruth truth;
        const Image frame = scene.Render(i, &truth);
        // Saves frames 0, 30, 60 and so on, one per second of sequence time, before the clock is
        // read so that writing the file is not counted.
        if (!saveFolder.empty() && i % 30 == 0)
            cv::imwrite(saveFolder + "/" + std::string(GlobeScenarioName(scenario)) + "-" +
                            std::to_string(i) + ".png",
                        WrapImage(frame));
        const double ourStart = ThreadMs();
        const FrameResult& result = tracker.ProcessFrame(frame, i / 30.0);
        const double ourMs = ThreadMs() - ourStart;
        const TargetResult& t = result.targets.front();
        const bool claimed = t.status == TargetStatus::LIMITED || t.status == TargetStatus::DETECTED ||
                             t.status == TargetStatus::TRACKED;
        ScoreFrame(truth, k, claimed, Rotation(t.pose), Centre(t.pose), run.ours);
        // A frame counts as tracking when the previous one was claimed and this one needed no
        // detection; otherwise it counts as searching. The first frame is therefore always a
        // search.
        run.ours.ms.push_back(ourMs);
        (wasFound && !t.detected ? run.ours.trackMs : run.ours.searchMs).push_back(ourMs);
        // Must follow the split above, which still needs the previous frame's value.
        wasFound = claimed;
        // Counts consecutive frames with nothing of the ball visible, and one visible frame resets
        // it. If the ball is gone from frame 10 on, goneFor reaches 3 at frame 12, the first that
        // can count as held.
        goneFor = truth.visibleShare == 0 ? goneFor + 1 : 0;
        if (goneFor > 2 && IsShown(t.status)) ++run.ours.heldGone;

        // Without the peer its Score stays empty, so its recall, error and time columns show
        // dashes.
        if (!peerPipeline) continue;
        // The grey conversion comes before the peer's clock starts and is not part of its time.
        const cv::Mat gray = ToGray(frame);
        cv::Matx33d rotation;
        cv::Vec3d centre;
        const double peerStart = ThreadMs();
        const bool found = peerPipeline->Process(gray, camera, rotation, centre);
        run.peer.ms.push_back(ThreadMs() - peerStart);
        ScoreFrame(truth, k, found, rotation, centre, run.peer);
    }
    return run;
}

// [3] the report ---------------------------------------------------------------------------------------

std::string Percent(int part, int whole) {
    // A sequence with no globe in view has no recall to state, so it shows a dash instead of
    // dividing by zero.
    if (whole == 0) return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * part / whole);
    return text;
}

std::string Number(double value, const char* format = "%.2f") {
    if (std::isnan(value)) return "–";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The first file that exists wins. If neither does, the empty path ends in main's message that the
// picture cannot be read.
std::filesystem::path DefaultPicture() {
    const std::filesystem::path pack = GLOBE_PACK_DIR;
    for (const auto& candidate :
         {pack / "assets/ARDatasets/GlobeSphere.jpg", pack / "resources/Globe/EarthTexture.jpg"})
        if (std::filesystem::exists(candidate)) return candidate;
    return {};
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench-globe [--seed N] [--frames N] [--picture FILE] [--only SCENARIO] [--save DIR] "
                 "[--peer on|off]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    // 300 frames are ten seconds at 30 per second; a smaller --frames than 10 is raised to 10.
    int frames = 300;
    std::string picturePath, only, saveFolder;
    bool withPeer = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options come strictly in pairs, so a last argument without a value ends in the usage
        // text.
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--seed")
            seed = static_cast<unsigned>(std::stoul(value));
        else if (arg == "--frames")
            frames = std::max(10, std::stoi(value));
        else if (arg == "--picture")
            picturePath = value;
        else if (arg == "--only")
            only = value;
        else if (arg == "--save")
            saveFolder = value;
        else if (arg == "--peer" && (value == "on" || value == "off"))
            withPeer = value == "on";
        else
            return Usage();
    }
    if (picturePath.empty()) picturePath = DefaultPicture().string();
    const cv::Mat pictureMat = cv::imread(picturePath, cv::IMREAD_COLOR);
    if (pictureMat.empty()) {
        std::fprintf(stderr, "bench-globe: cannot read the globe picture %s (build the content pack first)\n",
                     picturePath.c_str());
        return 1;
    }
    // Keeps OpenCV's parallel loops on the calling thread; work on its pool threads would be
    // missing from ThreadMs.
    cv::setNumThreads(1);
    const Image picture = FromMat(pictureMat);
    const float diameter = 0.30f;
    const auto dataset = Dataset::FromGlobePicture("Globe", picture, diameter);
    cv::Mat gray;
    cv::cvtColor(pictureMat, gray, cv::COLOR_BGR2GRAY);
    cv::resize(gray, gray, cv::Size(2048, 1024), 0, 0, cv::INTER_AREA);
    // Built once and outside the timed spans, from the same 0.30 m ball as the dataset, hence a
    // radius of 0.15 m.
    GlobePeer peer(gray, 0.5 * diameter);

    std::printf("bench-globe: seed %u, %d frames per sequence, picture %s\n\n", seed, frames,
                picturePath.c_str());
    std::printf(
        "| sequence | in view | recall ours | recall peer | median rot. error ours / peer (deg) | false pos. "
        "ours / peer | held when gone | median ms ours (track / search) | median ms peer |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
    Score allOurs, allPeer;
    for (const GlobeScenario scenario : kScenarios) {
        if (!only.empty() && only != GlobeScenarioName(scenario)) continue;
        const Run run =
            RunSequence(picture, dataset, withPeer ? &peer : nullptr, scenario, seed, frames, saveFolder);
        allOurs.Add(run.ours);
        allPeer.Add(run.peer);
        std::printf("| %s | %d | %s | %s | %s / %s | %d / %d | %d | %s (%s / %s) | %s |\n",
                    std::string(GlobeScenarioName(scenario)).c_str(), run.ours.inView,
                    Percent(run.ours.recalled, run.ours.inView).c_str(),
                    Percent(run.peer.recalled, run.peer.inView).c_str(),
                    Number(Median(run.ours.rotationErrors)).c_str(),
                    Number(Median(run.peer.rotationErrors)).c_str(), run.ours.falsePositives,
                    run.peer.falsePositives, run.ours.heldGone, Number(Median(run.ours.ms)).c_str(),
                    Number(Median(run.ours.trackMs)).c_str(), Number(Median(run.ours.searchMs)).c_str(),
                    Number(Median(run.peer.ms)).c_str());
        // Shows each row as soon as its sequence ends, even when the output is piped.
        std::fflush(stdout);
    }
    std::printf(
        "| all | %d | %s | %s | %s / %s | %d / %d | %d | %s (%s / %s) | %s |\n", allOurs.inView,
        Percent(allOurs.recalled, allOurs.inView).c_str(), Percent(allPeer.recalled, allPeer.inView).c_str(),
        Number(Median(allOurs.rotationErrors)).c_str(), Number(Median(allPeer.rotationErrors)).c_str(),
        allOurs.falsePositives, allPeer.falsePositives, allOurs.heldGone, Number(Median(allOurs.ms)).c_str(),
        Number(Median(allOurs.trackMs)).c_str(), Number(Median(allOurs.searchMs)).c_str(),
        Number(Median(allPeer.ms)).c_str());
    // Above 1 the peer is slower: 10 ms against 2 ms prints 5.0x.
    std::printf("\npeer / ours median time per frame: %.1fx\n", Median(allPeer.ms) / Median(allOurs.ms));
    return 0;
}
