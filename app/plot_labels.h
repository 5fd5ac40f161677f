// Where a plot's labels go so that none covers another: the flight's milestones in lanes above
// the plot area, and labels beside marked points, moved away from them where the first places
// are taken. Text is measured by an estimate of the width a sans-serif font gives it.
#pragma once

#include <string_view>
#include <vector>

namespace app {

struct Box {
    double x = 0.0;  // left [px]
    double y = 0.0;  // top [px]
    double width = 0.0;
    double height = 0.0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool overlaps(const Box& other) const;
    bool inside(const Box& area) const;
};

// The width of `text` in a sans-serif font of `fontSize` pixels, rather too wide than too narrow.
double textWidth(std::string_view text, double fontSize);

// A label standing beside a vertical line: on which side, and in which lane (0 the lowest).
struct LanePlace {
    int lane = 0;
    bool leftOfLine = false;
};

inline constexpr double kLineToLabel = 3.0;  // between a line and its label [px]

// Labels of the given widths for lines at the given x positions (ascending), each right of its
// line where it fits between `left` and `right`, else left of it; a label goes to the lowest
// lane where it keeps `gap` from the others.
std::vector<LanePlace> placeInLanes(const std::vector<double>& lineX,
                                    const std::vector<double>& widths, double left, double right,
                                    double gap);

// A label's box near the point (px, py): the first of the places around it, nearest first,
// inside `area` and clear of every box in `taken`; the nearest place inside `area` when none is
// clear. The box is added to `taken`.
Box placeNear(double px, double py, double width, double height, const Box& area,
              std::vector<Box>& taken);

}  // namespace app
