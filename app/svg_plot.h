// Line plots as SVG pictures: a title with a legend, axes with round ticks (a second y axis on
// the right where series ask for it), one polyline per series kept clear of the frame, the
// flight's moments as dashed vertical lines labelled above the plot area, targets as dashed
// horizontal lines, and labelled points on the data. No label covers another.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class YAxis { kLeft, kRight };

struct PlotSeries {
    std::string name;                               // in the legend; empty: not listed
    std::string colour;                             // SVG colour, e.g. "#1f77b4"
    std::vector<std::pair<double, double>> points;  // (x, y); a non-finite value breaks the line
    YAxis axis = YAxis::kLeft;
    bool dashed = false;
    bool dots = false;  // a dot at each point instead of a line through them
};

// A moment: a dashed vertical line at x, its label above the plot area.
struct PlotMarker {
    double x = 0.0;
    std::string label;
};

// A value to compare the data with (a target): a dashed horizontal line at y, labelled at its
// right end. The axis's range takes it in.
struct PlotLevel {
    double y = 0.0;
    std::string label;
    std::string colour;
    YAxis axis = YAxis::kLeft;
};

// A point of the data with a label beside it (a moment along a trajectory).
struct PlotSpot {
    double x = 0.0;
    double y = 0.0;
    std::string label;
};

struct PlotAxis {
    std::string label;  // with the unit: "mission time [s]"
    // The range shown; the data's own where not given. Lines leaving it are clipped.
    std::optional<double> min;
    std::optional<double> max;
};

struct Plot {
    std::string id;  // names the picture's inner parts: unique on a page showing several
    std::string title;
    PlotAxis x;
    PlotAxis y;
    std::optional<PlotAxis> y2;  // the right axis, for series and levels on it
    std::vector<PlotSeries> series;
    std::vector<PlotMarker> markers;
    std::vector<PlotLevel> levels;
    std::vector<PlotSpot> spots;
    bool sameScale = false;  // a unit of x as long as a unit of y (longitude and latitude)
    double width = 600.0;    // [px]
    double height = 320.0;   // [px]
};

std::string plotSvg(const Plot& plot);

}  // namespace app
