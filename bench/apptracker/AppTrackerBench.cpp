// The app's tracker on a scene's real set of targets: the classic globe's scene activates its print and
// its logo, and shows its content while either is tracked. Seeded random sequences of one of the two on a
// table (ar/RandomScene); the other never appears, so while the shown one is tracked the other is still
// looked for. Reports, per condition, the tracker's mean CPU time of frames that began with a target tracked
// and of frames that began with none (searching), their ratio, and the frames a target needed to be shown
// on entering the view, with the app's options and with the tracker's defaults side by side.
//   bench-app-tracker [--seed N] [--frames N] [--repeat N] [--pack DIR]
#include "ar/Dataset.h"
#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"
#include "ar/TrackerRunner.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace globe::ar;
namespace fs = std::filesystem;

namespace {

// CPU time used by the calling thread alone, so time spent waiting is left out. Only the
// difference between two calls means anything; 1 s and 500000000 ns give 1000 + 500 = 1500 ms.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The picture is what the random scene draws, the dataset what the trackers look for. The dataset
// is shared, so each Run activates the same one instead of building it again.
struct Target {
    std::string name;
    Image picture;
    std::shared_ptr<Dataset> dataset;
};

// Gives three bytes per pixel in OpenCV's BGR order. An unreadable file gives an empty Image,
// which main catches with Valid.
Image Read(const fs::path& file) {
    const cv::Mat m = cv::imread(file.string());
    if (m.empty()) return {};
    Image image = Image::Create(m.cols, m.rows, 3);
    for (int y = 0; y < m.rows; ++y)
        std::memcpy(image.Row(y), m.ptr(y), static_cast<std::size_t>(m.cols) * 3);
    return image;
}

// Keeps samples rather than sums, so Add can pool sequences and conditions with each frame
// weighing the same. framesToShow gets a value only for an entry into view that ended with the
// target shown.
struct Cost {
    std::vector<double> tracked, searching;
    std::vector<int> framesToShow;
    void Add(const Cost& o) {
        tracked.insert(tracked.end(), o.tracked.begin(), o.tracked.end());
        searching.insert(searching.end(), o.searching.begin(), o.searching.end());
        framesToShow.insert(framesToShow.end(), o.framesToShow.begin(), o.framesToShow.end());
    }
};

// An empty list gives NaN rather than 0, so a condition without such frames does not look free;
// the NaN carries on into the printed ratio.
double Mean(const std::vector<double>& v) {
    if (v.empty()) return NAN;
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: {3, 5, 8, 9} reads index 2, which is 8.
double Median(std::vector<int> v) {
    if (v.empty()) return NAN;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Plays one sequence through a fresh tracker, so no tracking state passes between runs. `shown`
// indexes both `set` and the tracker's results, which relies on results coming in activation
// order.
Cost Run(const std::vector<Target>& set, std::size_t shown, const std::vector<Image>& frames,
         const std::vector<SceneTruth>& truth, const CameraIntrinsics& k, const TrackerOptions& options) {
    ImageTracker tracker(options);
    for (const Target& t : set) tracker.ActivateDataset(t.dataset);
    tracker.SetCameraIntrinsics(k);
    Cost cost;
    // The state the previous frame left. It is updated only after the current frame's cost is
    // filed, and the first frame counts as searching.
    bool anyTracked = false;
    int waiting = -1;  // frames since the shown target entered the view, until it is shown
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const double start = ThreadMs();
        // Time stamps advance by 1/30 s however long processing takes: frame 45 is stamped 1.5 s.
        const FrameResult& r = tracker.ProcessFrame(frames[f], static_cast<double>(f) / 30.0);
        const double ms = ThreadMs() - start;
        (anyTracked ? cost.tracked : cost.searching).push_back(ms);
        anyTracked = false;
        for (const TargetResult& t : r.targets) anyTracked = anyTracked || t.status == TargetStatus::TRACKED;
        const TargetResult& mine = r.targets[shown];
        // Extended tracking does not end the wait, even where IsShown accepts it.
        const bool claimed = IsShown(mine.status) && mine.status != TargetStatus::EXTENDED_TRACKED;
        // Entering means in view now but not on the frame before, or in view on the first frame. A
        // target that leaves and returns is timed again.
        if (truth[f].inView && (f == 0 || !truth[f - 1].inView)) waiting = 0;
        if (waiting >= 0 && truth[f].inView) {
            // Counted before the test, so a target shown on its entering frame scores 1; one
            // entering at frame 10 and shown at frame 12 scores 3.
            ++waiting;
            if (claimed) {
                cost.framesToShow.push_back(waiting);
                waiting = -1;
            }
        } else {
            // Leaving the view before being shown drops the wait without recording a sample.
            waiting = -1;
        }
    }
    return cost;
}

// The ratio is the searching mean over the tracked mean: 12 ms against 4 ms prints 3.0x. The
// column widths must stay in step with the header line in main.
void Print(const char* who, const char* condition, const Cost& c) {
    std::printf("%-9s %-9s %7zu %8.2f %7zu %8.2f %7.1fx %8.0f\n", who, condition, c.tracked.size(),
                Mean(c.tracked), c.searching.size(), Mean(c.searching), Mean(c.searching) / Mean(c.tracked),
                Median(c.framesToShow));
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int frames = 150, repeat = 2;
    std::string pack = GLOBE_BENCH_PACK;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value matches no branch and ends in the usage text.
        const bool more = i + 1 < argc;
        if (a == "--seed" && more)
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (a == "--frames" && more)
            frames = std::max(30, std::atoi(argv[++i]));
        else if (a == "--repeat" && more)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--pack" && more)
            pack = argv[++i];
        else {
            std::fprintf(stderr,
                         "bench-app-tracker [--seed N] [--frames N] [--repeat N] [--pack DIR]\n"
                         "  --seed N    the random family's seed (default 1)\n"
                         "  --frames N  frames per sequence (default 150)\n"
                         "  --repeat N  sequences per condition (default 2)\n"
                         "  --pack DIR  the content pack of the targets (default: the build's)\n");
            return 2;
        }
    }
    // One core, as the app's tracker thread has: the time is the thread's own CPU time.
    cv::setNumThreads(1);
    // Pins the thread to the core it already runs on. If sched_getcpu fails with -1, the bench
    // goes on unpinned.
    if (const int cpu = sched_getcpu(); cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof(one), &one);
    }
    std::vector<Target> set;
    // The order here sets the indexes that `shown` draws from and Run uses.
    for (const auto& [name, width] : {std::pair{"Globe", 0.30f}, {"Logo", 0.09f}}) {
        Image picture = Read(fs::path(pack) / "assets" / "ARDatasets" / (std::string(name) + ".jpg"));
        if (!picture.Valid()) {
            std::fprintf(stderr, "bench-app-tracker: no %s.jpg in %s/assets/ARDatasets (make content)\n",
                         name, pack.c_str());
            return 1;
        }
        // Must come before the push_back below, which moves the picture away.
        auto dataset = Dataset::FromPicture(name, picture, width);
        set.push_back({name, std::move(picture), std::move(dataset)});
    }
    const TrackerOptions app = AppTrackerOptions();
    const TrackerOptions defaults;
    std::printf(
        "bench-app-tracker --seed %u: the classic globe's set (Globe print and Logo), one shown, %d frames, "
        "%d sequences per condition, 640x480, one core; app: search every %d frames while one is tracked, "
        "defaults: every %d\n",
        seed, frames, repeat, app.searchEvery, defaults.searchEvery);
    std::printf("%-9s %-9s %7s %8s %7s %8s %8s %8s\n", "options", "condition", "tracked", "ms", "search",
                "ms", "ratio", "to show");
    const SceneCondition conditions[] = {
        SceneCondition::Steady, SceneCondition::Tilt, SceneCondition::Distance, SceneCondition::Blur,
        SceneCondition::Light,  SceneCondition::Hand, SceneCondition::Leave,    SceneCondition::Lifted};
    // One generator serves the conditions in turn, so the same seed and --repeat draw the same
    // scenes, while another --repeat shifts the draws of later conditions. The unsigned product
    // wraps, which is well defined.
    std::mt19937 rng(seed * 2654435761u + 11u);
    Cost allApp, allDefaults;
    for (const SceneCondition condition : conditions) {
        Cost withApp, withDefaults;
        for (int r = 0; r < repeat; ++r) {
            const std::size_t shown = std::uniform_int_distribution<std::size_t>(0, set.size() - 1)(rng);
            RandomSceneOptions options;
            options.seed = std::uniform_int_distribution<unsigned>(1, 1u << 30)(rng);
            options.condition = condition;
            options.frameCount = frames;
            // The logo gets its own range of widths in the image; the Globe print keeps the
            // scene's defaults.
            if (set[shown].name == "Logo") {
                options.minWidthPixels = 100;
                options.maxWidthPixels = 220;
            }
            const RandomScene scene(set[shown].picture, options);
            // Rendered once before either run, so both option sets see identical frames and
            // rendering stays out of the timing.
            std::vector<Image> images;
            std::vector<SceneTruth> truth;
            for (int f = 0; f < frames; ++f) {
                SceneTruth t;
                images.push_back(scene.Render(f, &t));
                truth.push_back(t);
            }
            withApp.Add(Run(set, shown, images, truth, scene.Intrinsics(), app));
            withDefaults.Add(Run(set, shown, images, truth, scene.Intrinsics(), defaults));
        }
        Print("app", SceneConditionName(condition), withApp);
        Print("defaults", SceneConditionName(condition), withDefaults);
        // ALL pools frames instead of averaging the rows, so a condition with many searching
        // frames weighs more in the searching mean.
        allApp.Add(withApp);
        allDefaults.Add(withDefaults);
    }
    Print("app", "ALL", allApp);
    Print("defaults", "ALL", allDefaults);
    // The goal is only printed: the exit code is 0 whether or not it is met.
    std::printf("tracked frames cost %.1fx less than searching frames with the app's options (goal 3x)\n",
                Mean(allApp.searching) / Mean(allApp.tracked));
    return 0;
}
