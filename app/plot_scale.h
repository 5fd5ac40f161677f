// The scales of a plot: the range of values an axis shows, and its round tick values.
#pragma once

#include <limits>
#include <string>
#include <vector>

namespace app {

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void include(double v);  // values that are not finite are left out
    bool empty() const { return low > high; }
    double span() const { return high - low; }
};

// Round values (1, 2 or 5 times a power of ten apart) within the range, about `wanted` of them.
std::vector<double> ticksWithin(const Range& range, int wanted);

// The range widened to round tick values at both ends.
Range roundedRange(const Range& range, int wanted);

// A range of some width: an empty one becomes 0..1, a flat one grows by 1 on either side.
Range withWidth(Range range);

// A tick value as a label: "%g", never "-0".
std::string tickText(double value);

}  // namespace app
