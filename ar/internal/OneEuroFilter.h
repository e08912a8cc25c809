#pragma once
// The One-Euro filter: strong smoothing while a value is still (kills jitter), almost none while it moves
// (no lag). Filters a fixed number of values together, with one speed taken over all of them.
#include <array>
#include <cmath>
#include <cstddef>

namespace globe::ar {

template <std::size_t N>
class OneEuroFilter {
public:
    OneEuroFilter(double minCutoffHz, double speedCoefficient, double speedCutoffHz = 1.0)
        : minCutoff(minCutoffHz), beta(speedCoefficient), speedCutoff(speedCutoffHz) {}

    void Reset() { primed = false; }

    // dt in seconds; a non-positive dt returns the input unchanged (and restarts the filter from it).
    std::array<double, N> Filter(const std::array<double, N>& value, double dt);

private:
    static double Alpha(double cutoffHz, double dt) {
        const double tau = 1.0 / (2.0 * 3.14159265358979 * cutoffHz);
        return 1.0 / (1.0 + tau / dt);
    }

    double minCutoff, beta, speedCutoff;
    bool primed = false;
    std::array<double, N> last{};
    double speed = 0;
};

template <std::size_t N>
std::array<double, N> OneEuroFilter<N>::Filter(const std::array<double, N>& value, double dt) {
    if (!primed || dt <= 0) {
        primed = true;
        last = value;
        speed = 0;
        return value;
    }
    double change = 0;
    for (std::size_t i = 0; i < N; ++i) change = change > std::abs(value[i] - last[i]) ? change : std::abs(value[i] - last[i]);
    const double a = Alpha(speedCutoff, dt);
    speed = a * (change / dt) + (1 - a) * speed;
    const double alpha = Alpha(minCutoff + beta * speed, dt);
    for (std::size_t i = 0; i < N; ++i) last[i] = alpha * value[i] + (1 - alpha) * last[i];
    return last;
}

}  // namespace globe::ar
