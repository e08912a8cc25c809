#include "ar/internal/OutlineFit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace globe::ar {
namespace {

constexpr double kStep = 0.5;           // pixels between samples across a side
constexpr double kCornerMargin = 0.12;  // of a side's length, left out at both ends where the sides meet
constexpr double kInlierDistance = 1.0;
constexpr double kMinSupport = 0.55;    // share of a side's samples with an edge on its line
constexpr double kMinEdge = 3.0;        // grey levels per pixel across an edge
constexpr double kRampShare = 0.3;      // of the steepest slope: where an edge's ramp ends
constexpr int kEdgesPerSample = 3;      // strongest edges of each polarity kept per sample
constexpr int kTrials = 80;
constexpr double kMaxTurn = 0.14;       // sine of the largest turn of a side from the guess (8 degrees)
constexpr int kLinesPerSide = 2;        // straight edges of each polarity looked for along a side

struct Line {
    cv::Point2d point, direction;
    double Distance(const cv::Point2d& p) const {
        return std::abs((p - point).dot(cv::Point2d(-direction.y, direction.x)));
    }
};

struct Edge {
    cv::Point2d at;
    int sample = 0;
    double strength = 0;
};

double Sample(const cv::Mat& image, double x, double y) {
    x = std::clamp(x, 0.0, image.cols - 1.001);
    y = std::clamp(y, 0.0, image.rows - 1.001);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const double fx = x - x0, fy = y - y0;
    const float* a = image.ptr<float>(y0) + x0;
    const float* b = image.ptr<float>(y0 + 1) + x0;
    return (1 - fy) * ((1 - fx) * a[0] + fx * a[1]) + fy * ((1 - fx) * b[0] + fx * b[1]);
}

// The samples with an edge near `line`, and for each the nearest such edge.
int Supporting(const std::vector<Edge>& edges, const Line& line, int samples, std::vector<const Edge*>& nearest) {
    nearest.assign(static_cast<std::size_t>(samples), nullptr);
    for (const Edge& e : edges) {
        const double d = line.Distance(e.at);
        if (d >= kInlierDistance) continue;
        const Edge*& n = nearest[static_cast<std::size_t>(e.sample)];
        if (!n || d < line.Distance(n->at)) n = &e;
    }
    return static_cast<int>(std::count_if(nearest.begin(), nearest.end(), [](const Edge* e) { return e != nullptr; }));
}

// The straight line along most samples, by random pairs of edges, refined by least squares through the edges on it.
int BestLine(const std::vector<Edge>& edges, int samples, const cv::Point2d& along, cv::RNG& rng, Line& best) {
    if (edges.size() < 2) return 0;
    std::vector<const Edge*> nearest;
    int most = 0;
    const int n = static_cast<int>(edges.size());
    for (int trial = 0; trial < kTrials; ++trial) {
        const Edge& a = edges[static_cast<std::size_t>(rng.uniform(0, n))];
        const Edge& b = edges[static_cast<std::size_t>(rng.uniform(0, n))];
        if (std::abs(a.sample - b.sample) * 3 < samples) continue;
        const cv::Point2d d = b.at - a.at;
        const double length = cv::norm(d);
        if (length < 1e-6) continue;
        const Line line{a.at, d / length};
        if (std::abs(line.direction.x * along.y - line.direction.y * along.x) > kMaxTurn) continue;
        const int support = Supporting(edges, line, samples, nearest);
        if (support > most) most = support, best = line;
    }
    if (most < 2) return 0;
    Supporting(edges, best, samples, nearest);
    std::vector<cv::Point2f> on;
    for (const Edge* e : nearest)
        if (e) on.emplace_back(e->at);
    cv::Vec4f l;
    cv::fitLine(on, l, cv::DIST_L2, 0, 0.01, 0.01);
    best = {{l[2], l[3]}, {l[0], l[1]}};
    return Supporting(edges, best, samples, nearest);
}

bool Intersect(const Line& a, const Line& b, cv::Point2f& out) {
    const double det = a.direction.x * b.direction.y - a.direction.y * b.direction.x;
    if (std::abs(det) < 1e-6) return false;
    const cv::Point2d d = b.point - a.point;
    const double t = (d.x * b.direction.y - d.y * b.direction.x) / det;
    out = cv::Point2f(a.point + a.direction * t);
    return true;
}

// The outline through the four sides' lines, or with side `hidden` (from corner h to corner h + 1) left
// out: the sides before and after it and the far corners (h + 2, h + 3) are found, and the near corners lie
// on those sides as far from the far ones as `shape` (or else the guess) has them, scaled as the opposite
// side is.
bool Complete(const std::array<Line, 4>& lines, const Quad& guess, int hidden, double reach, const Quad* shape,
              Quad& fitted) {
    if (hidden < 0) {
        for (std::size_t c = 0; c < 4; ++c)
            if (!Intersect(lines[(c + 3) % 4], lines[c], fitted[c])) return false;
    } else {
        const std::size_t h = static_cast<std::size_t>(hidden);
        const std::size_t before = (h + 3) % 4, after = (h + 1) % 4, opposite = (h + 2) % 4;
        if (!Intersect(lines[after], lines[opposite], fitted[opposite]) ||
            !Intersect(lines[opposite], lines[before], fitted[before]))
            return false;
        const auto along = [](const Line& line, const cv::Point2f& from, const cv::Point2f& towards, double length) {
            cv::Point2d d = line.direction;
            if (d.dot(cv::Point2d(towards - from)) < 0) d = -d;
            return cv::Point2f(cv::Point2d(from) + d * length);
        };
        // The card's own proportions where all of it was last seen, rather than the guess's, which may
        // itself have been put this way.
        const Quad& like = shape ? *shape : guess;
        const double likeOpposite = cv::norm(like[before] - like[opposite]);
        if (likeOpposite < 8) return false;
        const double scale = cv::norm(fitted[before] - fitted[opposite]) / likeOpposite;
        fitted[h] = along(lines[before], fitted[before], guess[h], scale * cv::norm(like[h] - like[before]));
        fitted[after] = along(lines[after], fitted[opposite], guess[after], scale * cv::norm(like[after] - like[opposite]));
    }
    for (std::size_t c = 0; c < 4; ++c)
        if (cv::norm(fitted[c] - guess[c]) > 2 * reach) return false;
    return true;
}

}  // namespace

bool FitOutline(const cv::Mat& frame, const Quad& guess, double reach, Quad& fitted, const OutlineCheck& accept,
                const Quad* shape) {
    if (frame.empty() || reach <= 0) return false;
    const cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(guess.begin(), guess.end()));
    const int pad = static_cast<int>(std::ceil(reach)) + 4;
    const cv::Rect around = cv::Rect(box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad) &
                            cv::Rect(0, 0, frame.cols, frame.rows);
    if (around.width < 8 || around.height < 8) return false;
    cv::Mat smooth;
    frame(around).convertTo(smooth, CV_32F);
    cv::GaussianBlur(smooth, smooth, cv::Size(5, 5), 1.0);
    const cv::Point2d origin(around.x, around.y);
    cv::RNG rng(0x5eed);

    const int across = static_cast<int>(std::floor(reach / kStep));
    const int n = 2 * across + 3;
    std::vector<double> profile(static_cast<std::size_t>(n)), slope(profile.size(), 0.0);
    std::vector<std::pair<double, int>> peaks;
    std::vector<std::pair<int, int>> ramps;
    std::array<Line, 4> lines;
    int missing = -1;
    for (std::size_t side = 0; side < 4; ++side) {
        const cv::Point2d a(guess[side]), b(guess[(side + 1) % 4]);
        const double length = cv::norm(b - a);
        if (length < 8) return false;
        const cv::Point2d along = (b - a) / length;
        // The outline runs clockwise on screen, so its outside is to the left of each side.
        const cv::Point2d outward(along.y, -along.x);
        const int samples = std::clamp(static_cast<int>(length / 3), 8, 40);
        // Edges falling going outward (paper brighter than its table) and rising (darker paper).
        std::array<std::vector<Edge>, 2> edges;
        for (int k = 0; k < samples; ++k) {
            const double t = kCornerMargin + (1 - 2 * kCornerMargin) * (k + 0.5) / samples;
            const cv::Point2d base = a + (b - a) * t - origin;
            for (int j = 0; j < n; ++j) {
                const cv::Point2d p = base + outward * ((j - across - 1) * kStep);
                profile[static_cast<std::size_t>(j)] = Sample(smooth, p.x, p.y);
            }
            for (int j = 1; j + 1 < n; ++j)
                slope[static_cast<std::size_t>(j)] =
                    (profile[static_cast<std::size_t>(j + 1)] - profile[static_cast<std::size_t>(j - 1)]) / (2 * kStep);
            for (int polarity = 0; polarity < 2; ++polarity) {
                const double sign = polarity == 0 ? -1 : 1;
                const auto s = [&](int j) { return sign * slope[static_cast<std::size_t>(j)]; };
                peaks.clear();
                for (int j = 1; j + 1 < n; ++j)
                    if (s(j) >= kMinEdge && s(j) >= s(j - 1) && s(j) > s(j + 1)) peaks.emplace_back(s(j), j);
                std::sort(peaks.begin(), peaks.end(), std::greater<>());
                // One edge per ramp, at its middle: a motion blur smears an edge into a ramp of even slope,
                // where the steepest sample is anywhere the noise puts it.
                int taken = 0;
                ramps.clear();
                for (const auto& [top, peak] : peaks) {
                    const int at = peak;  // clang before 16 cannot capture a structured binding
                    if (std::any_of(ramps.begin(), ramps.end(),
                                    [at](const auto& r) { return at >= r.first && at <= r.second; }))
                        continue;
                    int from = peak, to = peak;
                    while (from > 1 && s(from - 1) >= kRampShare * top) --from;
                    while (to + 2 < n && s(to + 1) >= kRampShare * top) ++to;
                    ramps.emplace_back(from, to);
                    double sum = 0, weighted = 0;
                    for (int j = from; j <= to; ++j) sum += s(j), weighted += s(j) * j;
                    edges[static_cast<std::size_t>(polarity)].push_back(
                        {base + origin + outward * ((weighted / sum - across - 1) * kStep), k, top});
                    if (++taken == kEdgesPerSample) break;
                }
            }
        }
        // A card's outline is the outermost straight edge along its side: a printed frame, a logo or a
        // line of text inside it may be as straight, and a blur merges them.
        const cv::Point2d middle = (a + b) * 0.5;
        bool any = false;
        double outermost = -1e9;
        for (std::vector<Edge>& list : edges)
            for (int round = 0; round < kLinesPerSide; ++round) {
                Line line;
                const int support = BestLine(list, samples, along, rng, line);
                if (support < kMinSupport * samples) break;
                const cv::Point2d foot = line.point + line.direction * (middle - line.point).dot(line.direction);
                const double offset = (foot - middle).dot(outward);
                if (offset > outermost) outermost = offset, lines[side] = line, any = true;
                std::erase_if(list, [&](const Edge& e) { return line.Distance(e.at) < kInlierDistance; });
            }
        if (!any) {
            if (!accept || missing >= 0) return false;
            missing = static_cast<int>(side);
        }
    }
    if (!accept) return Complete(lines, guess, -1, reach, shape, fitted);
    // A hand over a side can leave a straight edge of its own along it; so each side in turn is also left out.
    if (missing >= 0) return Complete(lines, guess, missing, reach, shape, fitted) && accept(fitted, missing) >= 0;
    double best = -1;
    Quad quad;
    for (int hidden = -1; hidden < 4; ++hidden) {
        if (!Complete(lines, guess, hidden, reach, shape, quad)) continue;
        const double score = accept(quad, hidden);
        if (score > best) best = score, fitted = quad;
        if (best >= 1) break;
    }
    return best >= 0;
}

}  // namespace globe::ar
