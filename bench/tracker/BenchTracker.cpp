// Sections: [1] scoring  [2] running a tracker over a sequence  [3] the report
// Scores our tracker and the tutorial peer on generated sequences with ground truth, one core, 640 x 480.
// recall: frames with the target in view that are reported shown with a mean corner error under 10 px.
// false positives: frames where a target is claimed seen (not EXTENDED_TRACKED) that is not in the frame at
// all, or is claimed more than 25 px away from where it is.
#include "PeerPipeline.h"

#include "ar/Dataset.h"
#include "ar/DemoScene.h"
#include "ar/ImageTracker.h"
#include "ar/SampleTarget.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace globe::ar;

namespace {

// [1] scoring ------------------------------------------------------------------------------------------

struct Score {
    int inView = 0, recalled = 0, under3 = 0, falsePositives = 0;
    double trackedErrorSum = 0;
    int trackedFrames = 0;
    std::vector<double> ms, trackMs, searchMs;
    std::vector<int> framesToShow;

    void Add(const Score& o) {
        inView += o.inView;
        recalled += o.recalled;
        under3 += o.under3;
        falsePositives += o.falsePositives;
        trackedErrorSum += o.trackedErrorSum;
        trackedFrames += o.trackedFrames;
        ms.insert(ms.end(), o.ms.begin(), o.ms.end());
        trackMs.insert(trackMs.end(), o.trackMs.begin(), o.trackMs.end());
        searchMs.insert(searchMs.end(), o.searchMs.begin(), o.searchMs.end());
        framesToShow.insert(framesToShow.end(), o.framesToShow.begin(), o.framesToShow.end());
    }
};

template <class T>
double Median(std::vector<T> v) {
    if (v.empty()) return NAN;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return static_cast<double>(v[v.size() / 2]);
}

double MeanCornerError(const Corners& a, const Corners& b) {
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) sum += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
    return sum / 4;
}

struct FrameClaim {
    bool shown = false;    // any shown status
    bool claimed = false;  // seen in this frame, not an extended guess
    bool tracked = false;  // TRACKED status (a continuing track)
    bool searched = false; // the frame needed a search (nothing was being tracked)
    Corners corners{};
    double ms = 0;
};

void ScoreFrame(const DemoFrameTruth& truth, const FrameClaim& claim, Score& s) {
    const double error = MeanCornerError(claim.corners, truth.corners);
    if (truth.inView) {
        ++s.inView;
        if (claim.shown && error < 10) ++s.recalled;
        if (claim.shown && error < 3) ++s.under3;
        if (claim.tracked) {
            s.trackedErrorSum += error;
            ++s.trackedFrames;
        }
    }
    if (claim.claimed && (truth.visibleShare < 0.02 || error > 25)) ++s.falsePositives;
    s.ms.push_back(claim.ms);
    (claim.searched ? s.searchMs : s.trackMs).push_back(claim.ms);
}

// [2] running a tracker over a sequence ----------------------------------------------------------------

struct Sequence {
    std::string name;
    std::vector<Image> frames;
    std::vector<DemoFrameTruth> truth;
};

Sequence Generate(const Image& picture, DemoScenario scenario, const char* name, unsigned seed, int frames) {
    DemoSceneOptions options;
    options.scenario = scenario;
    options.seed = seed;
    options.frameCount = frames;
    const DemoScene scene(picture, options);
    Sequence sequence{name, {}, {}};
    for (int f = 0; f < frames; ++f) {
        DemoFrameTruth truth;
        sequence.frames.push_back(scene.Render(f, &truth));
        sequence.truth.push_back(truth);
    }
    return sequence;
}

// Frames from the target entering the view (or the sequence starting with it in view) to its first claim.
void CountEntries(const Sequence& seq, const std::vector<FrameClaim>& claims, Score& s) {
    for (std::size_t f = 0; f < seq.truth.size(); ++f) {
        const bool entering = seq.truth[f].inView && (f == 0 || !seq.truth[f - 1].inView);
        if (!entering) continue;
        int wait = 0;
        std::size_t g = f;
        while (g < claims.size() && seq.truth[g].inView && !claims[g].claimed) ++g, ++wait;
        if (g < claims.size() && seq.truth[g].inView) s.framesToShow.push_back(wait + 1);
    }
}

Score RunOurs(const Sequence& seq, const std::shared_ptr<Dataset>& dataset, const TrackerOptions& options) {
    ImageTracker tracker(options);
    tracker.ActivateDataset(dataset);
    Score s;
    std::vector<FrameClaim> claims;
    bool wasTracking = false;
    for (std::size_t f = 0; f < seq.frames.size(); ++f) {
        const FrameResult& r = tracker.ProcessFrame(seq.frames[f], static_cast<double>(f) / 30.0);
        const TargetResult& t = r.targets.front();
        FrameClaim c;
        c.shown = IsShown(t.status);
        c.claimed = c.shown && t.status != TargetStatus::EXTENDED_TRACKED;
        c.tracked = t.status == TargetStatus::TRACKED;
        c.searched = !wasTracking;
        c.corners = t.corners;
        c.ms = r.milliseconds;
        wasTracking = c.claimed;
        ScoreFrame(seq.truth[f], c, s);
        claims.push_back(c);
    }
    CountEntries(seq, claims, s);
    return s;
}

Score RunPeer(const Sequence& seq, const cv::Mat& referenceGray) {
    PeerPipeline peer(referenceGray);
    Score s;
    std::vector<FrameClaim> claims;
    for (std::size_t f = 0; f < seq.frames.size(); ++f) {
        const Image& image = seq.frames[f];
        const cv::Mat bgr(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.Row(0)),
                          static_cast<std::size_t>(image.stride));
        const auto start = std::chrono::steady_clock::now();
        cv::Mat gray;
        cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
        std::array<cv::Point2f, 4> corners;
        FrameClaim c;
        c.shown = c.claimed = peer.Process(gray, corners);
        c.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        c.searched = true;
        if (c.shown)
            for (std::size_t i = 0; i < 4; ++i) c.corners[i] = {corners[i].x, corners[i].y};
        ScoreFrame(seq.truth[f], c, s);
        claims.push_back(c);
    }
    CountEntries(seq, claims, s);
    return s;
}

// [3] the report ---------------------------------------------------------------------------------------

void PrintRow(const char* who, const char* sequence, const Score& s) {
    const double recall = s.inView ? 100.0 * s.recalled / s.inView : NAN;
    const double under3 = s.inView ? 100.0 * s.under3 / s.inView : NAN;
    const double trackedError = s.trackedFrames ? s.trackedErrorSum / s.trackedFrames : NAN;
    std::printf("%-10s %-10s %6d %7.1f %7.1f %6d %9.2f %8.2f %8.2f %8.2f %6.0f %5d\n", who, sequence, s.inView, recall,
                under3, s.falsePositives, trackedError, Median(s.ms), Median(s.trackMs), Median(s.searchMs),
                Median(s.framesToShow),
                s.framesToShow.empty() ? 0 : *std::max_element(s.framesToShow.begin(), s.framesToShow.end()));
}

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1);
    // bench-tracker [FRAMES [ours]]: "ours" skips the peer and the unfiltered variant for quick runs.
    const int frames = argc > 1 ? std::max(30, std::atoi(argv[1])) : 300;
    const bool oursOnly = argc > 2 && std::string(argv[2]) == "ours";
    const Image picture = DrawSampleTarget(800, 600, 1);
    const auto trainStart = std::chrono::steady_clock::now();
    const auto dataset = Dataset::FromPicture("Globe", picture, 0.30f);
    const double trainMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - trainStart).count();
    cv::Mat referenceGray;
    cv::cvtColor(cv::Mat(picture.height, picture.width, CV_8UC3, const_cast<std::uint8_t*>(picture.Row(0)),
                         static_cast<std::size_t>(picture.stride)),
                 referenceGray, cv::COLOR_BGR2GRAY);

    const struct {
        DemoScenario scenario;
        const char* name;
    } kScenarios[] = {{DemoScenario::Tilt, "tilt"},         {DemoScenario::Distance, "distance"},
                      {DemoScenario::BlurNoise, "blur"},    {DemoScenario::Light, "light"},
                      {DemoScenario::Occlusion, "occlusion"}, {DemoScenario::Absent, "absent"},
                      {DemoScenario::Tour, "tour"}};

    std::printf("bench-tracker: %d frames per sequence at 640x480, one core; training %.0f ms\n", frames, trainMs);
    std::printf("%-10s %-10s %6s %7s %7s %6s %9s %8s %8s %8s %6s %5s\n", "tracker", "sequence", "inview", "recall%",
                "<3px%", "falseP", "trackErr", "ms", "trackMs", "searchMs", "show", "max");
    TrackerOptions plain;
    plain.smoothing = false;
    Score oursAll, plainAll, peerAll;
    for (const auto& sc : kScenarios) {
        const Sequence seq = Generate(picture, sc.scenario, sc.name, 7, frames);
        const Score ours = RunOurs(seq, dataset, {});
        PrintRow("ours", sc.name, ours);
        oursAll.Add(ours);
        if (oursOnly) continue;
        const Score unsmoothed = RunOurs(seq, dataset, plain);
        const Score peer = RunPeer(seq, referenceGray);
        PrintRow("unfilt.", sc.name, unsmoothed);
        PrintRow("peer", sc.name, peer);
        plainAll.Add(unsmoothed);
        peerAll.Add(peer);
    }
    PrintRow("ours", "ALL", oursAll);
    if (oursOnly) return 0;
    PrintRow("unfilt.", "ALL", plainAll);
    PrintRow("peer", "ALL", peerAll);
    std::printf("speed-up per frame (median): %.1fx\n", Median(peerAll.ms) / Median(oursAll.ms));
    return 0;
}
