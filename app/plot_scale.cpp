/*
 * Picks round axis scales. tickStep turns a span and a wanted count into a step of 1, 2 or 5 times
 * a power of ten. ticksWithin and roundedRange both pass their range through withWidth first, so
 * neither an empty range nor a zero span reaches the logarithm.
 */
#include "plot_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

double tickStep(double span, int wanted) {
    const double raw = span / wanted;
    // For a span of 37 and 5 wanted: raw is 7.4 and power is 1; factors 1, 2 and 5 fall short, so
    // the step is 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) return factor * power;
    }
    return 10.0 * power;
}

}  // namespace

void Range::include(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
}

Range withWidth(Range r) {
    if (r.empty()) return {0.0, 1.0};
    if (r.span() < 1e-9 * std::max(1.0, std::abs(r.high))) return {r.low - 1.0, r.high + 1.0};
    return r;
}

std::vector<double> ticksWithin(const Range& range, int wanted) {
    const Range r = withWidth(range);
    const double step = tickStep(r.span(), wanted);
    std::vector<double> ticks;
    // The 1e-9 tolerances keep a bound that is a multiple of step, but slightly off after
    // division, from losing its tick. A tick within rounding of zero is stored as exactly 0.
    for (double t = std::ceil(r.low / step - 1e-9) * step; t <= r.high + step * 1e-9; t += step) {
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
    }
    return ticks;
}

Range roundedRange(const Range& range, int wanted) {
    const Range r = withWidth(range);
    const double step = tickStep(r.span(), wanted);
    return {std::floor(r.low / step + 1e-9) * step, std::ceil(r.high / step - 1e-9) * step};
}

std::string tickText(double value) {
    char text[32];
    // -0.0 compares equal to 0.0, so it is printed as 0.
    std::snprintf(text, sizeof text, "%g", value == 0.0 ? 0.0 : value);
    return text;
}

}  // namespace app
