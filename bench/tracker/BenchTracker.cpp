// Sections: [1] the pool of targets  [2] scoring  [3] running a tracker over a sequence  [4] the report
// Scores our tracker and the tutorial peer on seeded random sequences with ground truth, one core,
// 640 x 480, 554 px focal length, times in the thread's CPU milliseconds. Each seed draws new targets, tables, camera paths, hands and light.
//   recall: frames with the target in view shown with a mean corner error under 10 px (8 % of its longest
//     side for small ones);
//   false positives: frames claiming a target (not EXTENDED_TRACKED) where it is not (lifted, out of the
//     frame, or a loaded target that is never shown);
//   wrong places: frames showing the target (any shown status) more than 25 px (20 % of its longest side
//     for small ones) from where it is;
//   late: frames still showing the target more than two frames after it left the view or was lifted.
#include "PeerPipeline.h"

#include "ar/Dataset.h"
#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"
#include "ar/SampleTarget.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace globe::ar;
namespace fs = std::filesystem;

namespace {

// [1] the pool of targets -------------------------------------------------------------------------------

enum class Kind { Print, Picture, Card };
// The names double as report text, map keys in main, trace file names and the values that --kind
// is compared with, so changing one changes all four.
const char* KindName(Kind k) { return k == Kind::Print ? "print" : k == Kind::Picture ? "picture" : "card"; }

// One thing that can be tracked: the picture it is trained from and its printed width. The name is
// also the key of the training cache in Trained, so two different pictures must not share one.
struct PoolTarget {
    std::string name;
    Image picture;
    float widthMetres = 0.2f;
};

// Expects 8-bit, three-channel pixels, which is what imread returns by default, and keeps their
// blue-green-red order. Rows are copied one at a time because either side may pad its rows to a
// longer stride.
Image FromBgr(const cv::Mat& m) {
    Image image = Image::Create(m.cols, m.rows, 3);
    for (int y = 0; y < m.rows; ++y) std::memcpy(image.Row(y), m.ptr(y), static_cast<std::size_t>(m.cols) * 3);
    return image;
}

// Sorted, because directory order is unspecified and the seeded draw picks by index: the same seed
// must reach the same file on every run. A folder that cannot be opened sets ec and gives an empty
// list instead of an exception.
std::vector<fs::path> Files(const fs::path& folder, const char* extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// After construction prints holds at least one entry, which Draw relies on. The list pictures may
// stay empty, and Draw then generates maps in its place.
struct Pool {
    std::vector<PoolTarget> prints;
    std::vector<fs::path> pictures;  // maps, photos and flat drawings of the content pack

    explicit Pool(const fs::path& pack) {
        const fs::path assets = pack / "assets";
        for (const auto& [name, width] : {std::pair{"Globe", 0.30f}, {"Logo", 0.09f}, {"Textbook", 0.21f}}) {
            // A missing or unreadable picture comes back as an empty matrix and is left out, so
            // the pool can hold fewer than three prints.
            const cv::Mat m = cv::imread((assets / "ARDatasets" / (std::string(name) + ".jpg")).string());
            if (!m.empty()) prints.push_back({name, FromBgr(m), width});
        }
        for (const char* folder : {"SGTexture", "Texture_WorldSection"})
            for (auto& f : Files(assets / folder, ".png")) pictures.push_back(f);
        for (const char* folder : {"Texture_Terrain", "Texture_Animal", "Texture_Building", "Texture_Universe"})
            for (auto& f : Files(assets / folder, ".jpg")) pictures.push_back(f);
        if (prints.empty()) {
            std::printf("no content pack at %s: drawn globe maps stand in for its targets and pictures\n",
                        pack.string().c_str());
            prints.push_back({"Globe", DrawSampleTarget(800, 600, 1), 0.30f});
        }
    }

    // Each kind takes exactly one number from rng, so main's random stream advances equally
    // whatever is drawn. The upper bound of rng.uniform is exclusive, which makes size() a correct
    // limit for an index.
    PoolTarget Draw(Kind kind, cv::RNG& rng) const {
        switch (kind) {
            case Kind::Print: return prints[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(prints.size())))];
            case Kind::Picture: {
                if (pictures.empty()) {
                    // Starts at 2 because seed 1 is the drawn map that stands in for the Globe
                    // print; a picture with that seed would be the same image as a loaded decoy.
                    const unsigned s = static_cast<unsigned>(rng.uniform(2, 1 << 20));
                    return {"map" + std::to_string(s), DrawSampleTarget(800, 600, s), 0.2f};
                }
                const fs::path& p = pictures[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(pictures.size())))];
                // The folder goes into the name so that files with equal stems in different
                // folders get separate entries in the training cache. TraceFrame replaces the
                // slash before using the name in a path.
                return {p.parent_path().filename().string() + "/" + p.stem().string(), FromBgr(cv::imread(p.string())),
                        0.2f};
            }
            case Kind::Card: {
                const unsigned s = static_cast<unsigned>(rng.uniform(1, 1 << 20));
                return {"card" + std::to_string(s), DrawPlainCard(s), 0.09f};
            }
        }
        return {};
    }
};

// Trains a target once per process and hands out the shared dataset after that. trainMs is written
// only when training really ran, so a caller can preset a negative value and see from it whether
// the cache answered. This is elapsed wall time, unlike the per-frame times.
std::shared_ptr<Dataset> Trained(const PoolTarget& t, double& trainMs) {
    static std::map<std::string, std::shared_ptr<Dataset>> cache;
    auto& slot = cache[t.name];
    if (!slot) {
        const auto start = std::chrono::steady_clock::now();
        slot = Dataset::FromPicture(t.name, t.picture, t.widthMetres);
        trainMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return slot;
}

// The shared machine's load must not count against either pipeline: the time is the thread's own CPU time.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// [2] scoring ------------------------------------------------------------------------------------------

struct Score {
    // Counts are in frames, except slowEntries, which counts entries into view. under3 uses a
    // fixed 3 px and not the limit for small targets: with a longest side of 30 px recall needs an
    // error below 2.4 px, so an error of 2.8 counts here but not as recalled.
    int inView = 0, recalled = 0, under3 = 0, falsePositives = 0, wrongPlaces = 0, late = 0, slowEntries = 0;
    // Frames in view with a hand over up to half of the target (and some of it covered), and more than half.
    int halfCovered = 0, halfCoveredRecalled = 0, mostlyCovered = 0, mostlyCoveredRecalled = 0;
    // Sum and count are kept apart so that Add can merge sequences and PrintRow still gets a mean
    // weighted by frames.
    double trackedErrorSum = 0;
    int trackedFrames = 0;
    // Every frame's time goes into ms and into exactly one of trackMs and searchMs. Raw values are
    // kept because medians of single sequences cannot be combined into the median of all.
    std::vector<double> ms, trackMs, searchMs;
    // One value per entry that was claimed: 1 means claimed in the very frame in which the target
    // came into view.
    std::vector<int> framesToShow;

    // Has to list every field: one that is added to Score but forgotten here shows up in the rows
    // per sequence and stays zero in the totals.
    void Add(const Score& o) {
        inView += o.inView;
        recalled += o.recalled;
        under3 += o.under3;
        falsePositives += o.falsePositives;
        wrongPlaces += o.wrongPlaces;
        late += o.late;
        slowEntries += o.slowEntries;
        halfCovered += o.halfCovered;
        halfCoveredRecalled += o.halfCoveredRecalled;
        mostlyCovered += o.mostlyCovered;
        mostlyCoveredRecalled += o.mostlyCoveredRecalled;
        trackedErrorSum += o.trackedErrorSum;
        trackedFrames += o.trackedFrames;
        ms.insert(ms.end(), o.ms.begin(), o.ms.end());
        trackMs.insert(trackMs.end(), o.trackMs.begin(), o.trackMs.end());
        searchMs.insert(searchMs.end(), o.searchMs.begin(), o.searchMs.end());
        framesToShow.insert(framesToShow.end(), o.framesToShow.begin(), o.framesToShow.end());
    }
};

// Takes a copy because nth_element reorders it. With an even count the upper of the two middle
// values is returned, so 1, 2, 3, 4 gives 3. An empty list gives NAN, which the report prints as
// nan.
template <class T>
double Median(std::vector<T> v) {
    if (v.empty()) return NAN;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return static_cast<double>(v[v.size() / 2]);
}

// Compares corner by corner without looking for the best assignment, so both outlines must start
// at the same corner and run the same way round. A correct outline rotated by one corner counts as
// a large error.
double MeanCornerError(const Corners& a, const Corners& b) {
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) sum += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
    return sum / 4;
}

// Takes the corners in order round the outline; the modulo closes it with the side from corner 3
// back to corner 0. The scoring limits for small targets are shares of this length.
double LongestSide(const Corners& c) {
    double longest = 0;
    for (std::size_t i = 0; i < 4; ++i)
        longest = std::max(longest, static_cast<double>(std::hypot(c[(i + 1) % 4].x - c[i].x, c[(i + 1) % 4].y - c[i].y)));
    return longest;
}

// What one tracker said about one frame, in a form both trackers can fill, so that ScoreSequence
// treats them alike. corners mean something only when shown is set.
struct FrameClaim {
    bool shown = false;       // any shown status of the sequence's target
    bool claimed = false;     // seen in this frame, not an extended guess
    bool tracked = false;     // TRACKED status (a continuing track)
    bool searched = false;    // nothing was being tracked when the frame came
    bool decoyClaimed = false;
    Corners corners{};
    double ms = 0;
};

// Walks truth and claims in parallel, so claims needs one entry per frame. The first pass judges
// each frame by itself, the second measures how long each entry into view took. Results are added
// to s, which the callers pass in fresh.
void ScoreSequence(const std::vector<SceneTruth>& truth, const std::vector<FrameClaim>& claims, Score& s) {
    int goneFor = 0;
    for (std::size_t f = 0; f < truth.size(); ++f) {
        const SceneTruth& t = truth[f];
        const FrameClaim& c = claims[f];
        // Computed for every frame, but without a shown target it is only the distance from the
        // default corners, so the tests below ask for a status before they use it.
        const double error = MeanCornerError(c.corners, t.corners);
        const double side = LongestSide(t.corners);
        // Length of the current run of gone frames. If the target goes at frame 40, frames 40 and
        // 41 give 1 and 2 and are tolerated; frame 42 gives 3 and is the first that can count as
        // late.
        goneFor = t.gone ? goneFor + 1 : 0;
        if (t.inView) {
            ++s.inView;
            // Both limits change over at a longest side of 125 px. At 100 px recall needs less
            // than 8 px and a place is wrong above 20 px; at 200 px the limits are 10 and 25. An
            // error of 15 px there is neither recalled nor wrong.
            const bool recalled = c.shown && error < std::min(10.0, 0.08 * side);
            if (recalled) ++s.recalled;
            // Frames with 5 % or less covered belong to neither group, so the two groups do not
            // add up to inView.
            if (t.coveredShare > 0.5) {
                ++s.mostlyCovered;
                s.mostlyCoveredRecalled += recalled;
            } else if (t.coveredShare > 0.05) {
                ++s.halfCovered;
                s.halfCoveredRecalled += recalled;
            }
            if (c.shown && error < 3) ++s.under3;
            if (c.tracked) {
                s.trackedErrorSum += error;
                ++s.trackedFrames;
            }
        }
        // Adds at most one per frame, even if the target and a decoy are both claimed wrongly. The
        // same frame can also count as late below, since the two figures answer different
        // questions.
        if ((c.claimed && t.gone) || c.decoyClaimed) ++s.falsePositives;
        if (c.shown && !t.gone && error > std::min(25.0, 0.2 * side)) ++s.wrongPlaces;
        if (c.shown && goneFor > 2) ++s.late;
        s.ms.push_back(c.ms);
        (c.searched ? s.searchMs : s.trackMs).push_back(c.ms);
    }
    // Frames from the target entering the view (or the sequence starting with it in view) to its first claim.
    for (std::size_t f = 0; f < truth.size(); ++f) {
        // Only the first frame of each stretch in view passes: frame 0 if the target is visible
        // there, otherwise a visible frame after one that was not.
        if (!truth[f].inView || (f > 0 && truth[f - 1].inView)) continue;
        // Counts the frames in view that passed without a claim. Any claim ends the wait, whatever
        // its corner error.
        int wait = 0;
        std::size_t g = f;
        while (g < claims.size() && truth[g].inView && !claims[g].claimed) ++g, ++wait;
        // A stretch that ends before any claim adds nothing to framesToShow or slowEntries; it
        // shows only as lost recall.
        if (g < claims.size() && truth[g].inView) {
            // With an entry at frame 10, a first claim at frame 12 gives 3 and is on time, while
            // one at frame 13 gives 4 and is a slow entry.
            s.framesToShow.push_back(wait + 1);
            if (wait + 1 > 3) ++s.slowEntries;
        }
    }
}

// [3] running a tracker over a sequence ----------------------------------------------------------------

struct Sequence {
    // frames and truth have the same length and index. Both trackers run over this one copy, so
    // they see identical pixels.
    Kind kind;
    SceneCondition condition;
    std::string target;
    std::vector<Image> frames;
    std::vector<SceneTruth> truth;
};

// With a trace folder, each frame our tracker got wrong (in view and not recalled, or shown at a wrong place)
// is written there as PNG with the true outline in green and ours in red, and a line per frame is printed.
struct Trace {
    bool lines = false;
    std::string folder;
};

// Repeats the recall and wrong-place limits of ScoreSequence; change them together, or the traced
// frames no longer match the counts in the report.
void TraceFrame(const Trace& trace, const Sequence& seq, std::size_t f, const TargetResult& t, double ms) {
    const SceneTruth& truth = seq.truth[f];
    const bool shown = IsShown(t.status);
    // Not shown gives NAN for the printed column. The two tests below check shown first, so it
    // never decides a result.
    const double error = shown ? MeanCornerError(t.corners, truth.corners) : NAN;
    const double side = LongestSide(truth.corners);
    const bool missed = truth.inView && !(shown && error < std::min(10.0, 0.08 * side));
    const bool wrong = shown && !truth.gone && error > std::min(25.0, 0.2 * side);
    if (trace.lines)
        std::printf("  %3zu %-6s %-4s vis %.2f cov %.2f side %5.1f %-16s %s err %6.1f %6.2f ms%s%s\n", f,
                    truth.inView ? "inview" : "", truth.gone ? "gone" : "", truth.visibleShare, truth.coveredShare,
                    side, std::string(TargetStatusName(t.status)).c_str(), t.detected ? "det" : "   ", error, ms, missed ? " MISSED" : "",
                    wrong ? " WRONG" : "");
    // The text line above is printed for every frame when asked for; pictures are written only for
    // failures and only with a folder set.
    if (trace.folder.empty() || !(missed || wrong)) return;
    const Image& im = seq.frames[f];
    // The clone matters: the outlines are drawn into this picture, and without a copy they would
    // land in the sequence's own frame, which the peer reads after our run.
    cv::Mat picture = cv::Mat(im.height, im.width, CV_8UC3, const_cast<std::uint8_t*>(im.Row(0)),
                              static_cast<std::size_t>(im.stride)).clone();
    // Colours are in blue-green-red order, so the second scalar component is green and the third
    // is red.
    const auto outline = [&](const Corners& c, const cv::Scalar& colour) {
        std::vector<cv::Point> p;
        for (const Point2& q : c) p.emplace_back(cvRound(q.x), cvRound(q.y));
        cv::polylines(picture, p, true, colour, 1, cv::LINE_AA);
    };
    outline(truth.corners, cv::Scalar(0, 255, 0));
    if (shown) outline(t.corners, cv::Scalar(0, 0, 255));
    fs::create_directories(trace.folder);
    std::string name = seq.target;
    // Names of pack pictures contain a slash, which would point into a subfolder that nobody
    // created.
    std::replace(name.begin(), name.end(), '/', '_');
    char file[256];
    // A frame that is both missed and wrong gets the -wrong suffix, so files without it are plain
    // misses.
    std::snprintf(file, sizeof file, "%s/%s-%s-%s-%03zu%s.png", trace.folder.c_str(), KindName(seq.kind),
                  SceneConditionName(seq.condition), name.c_str(), f, wrong ? "-wrong" : "");
    cv::imwrite(file, picture);
}

// Runs one sequence through a new tracker, so no track carries over from the sequence before.
// datasets must start with the sequence's own target: the first result is scored against the truth
// and the others are taken as decoys.
Score RunOurs(const Sequence& seq, const std::vector<std::shared_ptr<Dataset>>& datasets, const CameraIntrinsics& k,
              const Trace& trace) {
    ImageTracker tracker;
    for (const auto& d : datasets) tracker.ActivateDataset(d);
    tracker.SetCameraIntrinsics(k);
    std::vector<FrameClaim> claims;
    bool wasTracking = false;
    for (std::size_t f = 0; f < seq.frames.size(); ++f) {
        const double start = ThreadMs();
        // Timestamps are those of a 30 Hz camera, not the speed of this loop: frame 45 is passed
        // as 1.5 seconds however long the processing takes.
        const FrameResult& r = tracker.ProcessFrame(seq.frames[f], static_cast<double>(f) / 30.0);
        // Read straight after the call, so that filling the claim, printing and writing trace
        // pictures stay out of the measured time.
        const double spent = ThreadMs() - start;
        const TargetResult& t = r.targets.front();
        FrameClaim c;
        c.shown = IsShown(t.status);
        // An extended pose is shown but is not a sighting in this frame, so it counts for recall
        // and wrong places but not as a false positive, and it does not end the wait for a first
        // claim.
        c.claimed = c.shown && t.status != TargetStatus::EXTENDED_TRACKED;
        c.tracked = t.status == TargetStatus::TRACKED;
        // Depends on the frame before: without a claim there, and so also on frame 0 and after an
        // extended pose, this frame's time goes into the search group.
        c.searched = !wasTracking;
        c.corners = t.corners;
        c.ms = spent;
        // Everything after index 0 is a decoy that the scene never contains, so one real claim
        // among them is enough to mark the frame.
        for (std::size_t i = 1; i < r.targets.size(); ++i)
            if (IsShown(r.targets[i].status) && r.targets[i].status != TargetStatus::EXTENDED_TRACKED) c.decoyClaimed = true;
        wasTracking = c.claimed;
        claims.push_back(c);
        if (trace.lines || !trace.folder.empty()) TraceFrame(trace, seq, f, t, spent);
    }
    Score s;
    ScoreSequence(seq.truth, claims, s);
    return s;
}

// The peer learns a single picture and gets no decoys, so its false positives can only come from
// claiming the target while it is gone. Extracting the reference features happens before the clock
// starts, as training does for our tracker.
Score RunPeer(const Sequence& seq, const Image& picture) {
    cv::Mat referenceGray;
    cv::cvtColor(cv::Mat(picture.height, picture.width, CV_8UC3, const_cast<std::uint8_t*>(picture.Row(0)),
                         static_cast<std::size_t>(picture.stride)),
                 referenceGray, cv::COLOR_BGR2GRAY);
    PeerPipeline peer(referenceGray);
    std::vector<FrameClaim> claims;
    for (const Image& image : seq.frames) {
        // Wraps the frame's pixels without copying them. The const_cast is needed only because
        // this constructor wants a mutable pointer; the conversion below just reads.
        const cv::Mat bgr(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.Row(0)),
                          static_cast<std::size_t>(image.stride));
        // The conversion to gray is inside the timed part because our tracker is also handed the
        // colour frame.
        const double start = ThreadMs();
        cv::Mat gray;
        cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
        std::array<cv::Point2f, 4> corners;
        FrameClaim c;
        // The peer has no extended state, so shown and claimed are the same. tracked stays false,
        // which leaves its trackErr column at nan.
        c.shown = c.claimed = peer.Process(gray, corners);
        c.ms = ThreadMs() - start;
        // It detects from scratch in every frame, so all its times are search times and its
        // trackMs column prints nan.
        c.searched = true;
        if (c.shown)
            for (std::size_t i = 0; i < 4; ++i) c.corners[i] = {corners[i].x, corners[i].y};
        claims.push_back(c);
    }
    Score s;
    ScoreSequence(seq.truth, claims, s);
    return s;
}

// [4] the report ---------------------------------------------------------------------------------------

void PrintHeader() {
    // Column widths must match the format in PrintRow.
    std::printf("%-7s %-9s %-9s %6s %7s %6s %5s %5s %5s %8s %7s %7s %8s %5s %4s\n", "tracker", "kind", "condition",
                "inview", "recall%", "<3px%", "falsP", "wrong", "late", "trackErr", "ms", "trackMs", "searchMs",
                "show", "max");
}

// Ratios without a denominator become NAN and not 0, so a row without frames in view is not
// mistaken for one with zero recall.
void PrintRow(const char* who, const std::string& kind, const std::string& condition, const Score& s) {
    const double recall = s.inView ? 100.0 * s.recalled / s.inView : NAN;
    const double under3 = s.inView ? 100.0 * s.under3 / s.inView : NAN;
    const double trackedError = s.trackedFrames ? s.trackedErrorSum / s.trackedFrames : NAN;
    // show is the median of framesToShow and max its largest value; max is 0 if no entry was ever
    // claimed.
    std::printf("%-7s %-9s %-9s %6d %7.1f %6.1f %5d %5d %5d %8.2f %7.2f %7.2f %8.2f %5.0f %4d\n", who, kind.c_str(),
                condition.c_str(), s.inView, recall, under3, s.falsePositives, s.wrongPlaces, s.late, trackedError,
                Median(s.ms), Median(s.trackMs), Median(s.searchMs), Median(s.framesToShow),
                s.framesToShow.empty() ? 0 : *std::max_element(s.framesToShow.begin(), s.framesToShow.end()));
}

// Keeps OpenCV from spreading work over threads that ThreadMs would not count, then ties the
// calling thread to the core it is on. If that core cannot be determined, the run goes on
// unpinned.
void PinToOneCore() {
    cv::setNumThreads(1);
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    // Process id 0 means the calling thread; threads it starts later inherit the mask. That is why
    // main calls this before anything else.
    sched_setaffinity(0, sizeof(set), &set);
}

// Returns 2 as the exit code, so main can end with it directly.
int Usage() {
    std::fprintf(stderr,
                 "bench-tracker [--seed N] [--frames N] [--repeat N] [--ours] [--pack DIR] [--dump DIR]\n"
                 "  --seed N    the random family's seed (default 1); a new seed gives new sequences\n"
                 "  --frames N  frames per sequence (default 150)\n"
                 "  --repeat N  sequences per target kind and condition (default 1)\n"
                 "  --ours      skip the peer pipeline\n"
                 "  --pack DIR  the content pack whose targets and pictures are drawn from\n"
                 "  --dump DIR  also write every 10th frame of each sequence as JPEG\n"
                 "  --kind K    only targets of kind K (print, picture or card), for quick runs\n"
                 "  --condition C  only sequences of condition C (steady, tilt, distance, blur, light, hand,\n"
                 "              leave, lifted or absent), for quick runs\n"
                 "  --trace     print our tracker's every frame: truth, status, corner error, time\n"
                 "  --failures DIR  write the frames our tracker missed or misplaced as PNG, outlines drawn\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    PinToOneCore();
    unsigned seed = 1;
    int frames = 150, repeat = 1;
    bool oursOnly = false;
    std::string pack = GLOBE_BENCH_PACK, dump, onlyKind, onlyCondition;
    Trace trace;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool more = i + 1 < argc;
        if (a == "--seed" && more) seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (a == "--frames" && more) frames = std::max(30, std::atoi(argv[++i]));
        else if (a == "--repeat" && more) repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--ours") oursOnly = true;
        else if (a == "--pack" && more) pack = argv[++i];
        else if (a == "--dump" && more) dump = argv[++i];
        else if (a == "--kind" && more) onlyKind = argv[++i];
        else if (a == "--condition" && more) onlyCondition = argv[++i];
        else if (a == "--trace") trace.lines = true;
        else if (a == "--failures" && more) trace.folder = argv[++i];
        else return Usage();
    }
    const Pool pool(pack);
    // The unsigned product may wrap, which is harmless. As the factor is odd, different seeds
    // still give different states: seed 1 gives 40510, seed 2 gives 81013.
    cv::RNG rng(seed * 40503u + 7u);

    const Kind kinds[] = {Kind::Print, Kind::Picture, Kind::Card};
    const SceneCondition conditions[] = {SceneCondition::Steady, SceneCondition::Tilt,  SceneCondition::Distance,
                                         SceneCondition::Blur,   SceneCondition::Light, SceneCondition::Hand,
                                         SceneCondition::Leave,  SceneCondition::Lifted, SceneCondition::Absent};
    std::printf("bench-tracker --seed %u: %d frames per sequence, %d per kind and condition, 640x480, f = 554 px, "
                "one core\n",
                seed, frames, repeat);
    PrintHeader();
    std::map<std::string, Score> oursByKind, oursByCondition, peerByKind, peerByCondition;
    Score oursAll, peerAll;
    std::vector<double> trainMs;
    for (const Kind kind : kinds)
        for (const SceneCondition condition : conditions)
            for (int r = 0; r < repeat; ++r) {
                // Both draws come before the filters on purpose. A run limited by --kind or
                // --condition then uses up the same random numbers as a full run and gets the very
                // same sequences, so one failure can be repeated alone with the same seed and
                // repeat count.
                const PoolTarget target = pool.Draw(kind, rng);
                const unsigned sceneSeed = static_cast<unsigned>(rng.uniform(1, 1 << 30));
                if (!onlyKind.empty() && onlyKind != KindName(kind)) continue;
                if (!onlyCondition.empty() && onlyCondition != SceneConditionName(condition)) continue;
                // Several targets are loaded, as in the app: the drawn one first, then decoys that never appear.
                std::vector<std::shared_ptr<Dataset>> datasets;
                // Stays negative if Trained finds the target in its cache. Only targets trained at
                // this point enter the median; the decoys below reuse the variable after it has
                // been read.
                double ms = -1;
                datasets.push_back(Trained(target, ms));
                if (ms >= 0) trainMs.push_back(ms);
                // A drawn print is skipped here because it is already loaded as the target. For
                // pictures and cards all prints serve as decoys.
                for (const PoolTarget& decoy : pool.prints)
                    if (decoy.name != target.name) datasets.push_back(Trained(decoy, ms));
                RandomSceneOptions options;
                options.seed = sceneSeed;
                options.condition = condition;
                options.frameCount = frames;
                // Cards get their own range of widths in the frame; the other kinds keep the
                // defaults of RandomSceneOptions.
                if (kind == Kind::Card) {
                    options.minWidthPixels = 80;
                    options.maxWidthPixels = 150;
                }
                const RandomScene scene(target.picture, options);
                Sequence seq{kind, condition, target.name, {}, {}};
                for (int f = 0; f < frames; ++f) {
                    SceneTruth t;
                    seq.frames.push_back(scene.Render(f, &t));
                    seq.truth.push_back(t);
                    // Frames 0, 10, 20 and so on, written before any tracker runs and without
                    // outlines.
                    if (!dump.empty() && f % 10 == 0) {
                        fs::create_directories(dump);
                        const Image& im = seq.frames.back();
                        char file[256];
                        std::snprintf(file, sizeof file, "%s/%s-%s-%d-%03d.jpg", dump.c_str(), KindName(kind),
                                      SceneConditionName(condition), r, f);
                        cv::imwrite(file, cv::Mat(im.height, im.width, CV_8UC3, const_cast<std::uint8_t*>(im.Row(0)),
                                                  static_cast<std::size_t>(im.stride)));
                    }
                }
                if (trace.lines)
                    std::printf("%s %s %s, scene seed %u\n", KindName(kind), SceneConditionName(condition),
                                target.name.c_str(), sceneSeed);
                const Score ours = RunOurs(seq, datasets, scene.Intrinsics(), trace);
                PrintRow("ours", KindName(kind), std::string(SceneConditionName(condition)), ours);
                oursByKind[KindName(kind)].Add(ours);
                oursByCondition[SceneConditionName(condition)].Add(ours);
                oursAll.Add(ours);
                // Skips only the peer's part; our scores have already been added above.
                if (oursOnly) continue;
                const Score peer = RunPeer(seq, target.picture);
                peerByKind[KindName(kind)].Add(peer);
                peerByCondition[SceneConditionName(condition)].Add(peer);
                peerAll.Add(peer);
            }
    std::printf("\nper target kind and per condition (all sequences of the seed):\n");
    PrintHeader();
    for (const Kind kind : kinds) {
        // Kinds excluded by a filter have no entry yet; operator[] creates an empty score, and the
        // row prints zeros and nan.
        PrintRow("ours", KindName(kind), "all", oursByKind[KindName(kind)]);
        if (!oursOnly) PrintRow("peer", KindName(kind), "all", peerByKind[KindName(kind)]);
    }
    for (const SceneCondition c : conditions) {
        PrintRow("ours", "all", SceneConditionName(c), oursByCondition[SceneConditionName(c)]);
        if (!oursOnly) PrintRow("peer", "all", SceneConditionName(c), peerByCondition[SceneConditionName(c)]);
    }
    PrintRow("ours", "ALL", "ALL", oursAll);
    if (!oursOnly) {
        PrintRow("peer", "ALL", "ALL", peerAll);
        // Peer median divided by ours, so above 1 means ours is faster: 40 ms against 5 ms prints
        // 8.0x.
        std::printf("speed-up per frame (median): %.1fx\n", Median(peerAll.ms) / Median(oursAll.ms));
    }
    std::printf("entries shown later than 3 frames: %d; training %.0f ms per target (median)\n", oursAll.slowEntries,
                Median(trainMs));
    // A hand over up to half of a target should not lose it; over more, it may be lost.
    std::printf("under a hand, recall per kind: covered up to half / more than half (frames)\n");
    for (const Kind kind : kinds) {
        const Score& k = oursByKind[KindName(kind)];
        // 38 recalled of 40 covered frames gives 95.0; with no such frames the share is nan.
        const auto share = [](int n, int of) { return of ? 100.0 * n / of : NAN; };
        std::printf("  ours %-8s %5.1f %% (%d) / %5.1f %% (%d)\n", KindName(kind), share(k.halfCoveredRecalled, k.halfCovered),
                    k.halfCovered, share(k.mostlyCoveredRecalled, k.mostlyCovered), k.mostlyCovered);
    }
    return 0;
}
