// The report's own file formats: plots that survive values that are not numbers, and telemetry
// whose every line has one field per header column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>

#include "svg_plot.h"
#include "telemetry_csv.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Searching again from at + 1 counts overlapping matches too, so "aa" counts twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The id "test" is what the clip path reference "test-area" checked below is built from.
app::Plot Plot(std::string title, std::vector<app::PlotSeries> series) {
    app::Plot plot;
    plot.id = "test";
    plot.title = std::move(title);
    plot.x.label = "time [s]";
    plot.y.label = "value";
    plot.series = std::move(series);
    return plot;
}

TEST(Plot, ValuesThatAreNotNumbersBreakTheLineInsteadOfSpoilingThePicture) {
    // The infinity at x = 2 and the NaN at x = 5 split the seven points into three runs, {0, 1},
    // {3, 4} and {6}, hence three polylines.
    app::Plot plot =
        Plot("Apoapsis <open orbit> & more",
             {{"apoapsis",
               "#2ca02c",
               {{0, 100}, {1, 200}, {2, kInfinity}, {3, 300}, {4, 350}, {5, kNaN}, {6, 400}}}});
    plot.markers = {{2.5, "MECO"}};
    plot.y.min = 0.0;
    const std::string svg = app::plotSvg(plot);
    EXPECT_EQ(count(svg, "<polyline"), 3u) << svg;
    // No number that is not finite may reach the SVG as text, in a coordinate or a tick label.
    EXPECT_EQ(count(svg, "nan") + count(svg, "inf"), 0u) << svg;
    // The title's <, > and & must be written as entities, or the SVG would not parse.
    EXPECT_NE(svg.find("Apoapsis &lt;open orbit&gt; &amp; more"), std::string::npos);
    EXPECT_NE(svg.find(">MECO<"), std::string::npos);
    EXPECT_NE(svg.find("clip-path=\"url(#test-area)\""), std::string::npos);
}

TEST(Plot, AnEmptyOrFlatSeriesStillGetsAxes) {
    // Both cases give the y axis no span: no points at all, and two points of the same value 5.
    for (const auto& points : {std::vector<std::pair<double, double>>{},
                               std::vector<std::pair<double, double>>{{0, 5}, {10, 5}}}) {
        const std::string svg = app::plotSvg(Plot("Flat", {{"v", "#000", points}}));
        EXPECT_EQ(count(svg, "nan") + count(svg, "inf"), 0u) << svg;
        // At least four text elements must be present even with nothing to scale by.
        EXPECT_GE(count(svg, "<text"), 4u) << svg;  // tick labels, axis labels, title
    }
}

// A throttle at full (the top of its axis) or at rest (the bottom) is drawn apart from the frame
// line, on either axis.
TEST(Plot, TracesAtTheEndsOfTheirAxesStayClearOfTheFrame) {
    app::Plot plot =
        Plot("Throttle", {{"throttle", "#000", {{0, 0.0}, {5, 1.0}, {10, 1.0}}},
                          {"right", "#111", {{0, 50.0}, {10, 0.0}}, app::YAxis::kRight}});
    plot.y.min = 0.0;
    plot.y.max = 1.0;
    plot.y2 = app::PlotAxis{"acceleration", 0.0, 50.0};
    const std::string svg = app::plotSvg(plot);
    std::smatch frame;
    ASSERT_TRUE(std::regex_search(
        svg, frame,
        std::regex(R"re(class="frame" x="(\S+)" y="(\S+)" width="(\S+)" height="(\S+)")re")))
        << svg;
    // The frame's right and bottom edges are its left and top plus width and height.
    const double left = std::stod(frame[1]), top = std::stod(frame[2]);
    const double right = left + std::stod(frame[3]), bottom = top + std::stod(frame[4]);
    const std::regex polyline(R"re(points="([^"]*)")re");
    // Each match is one "x,y" pair of a polyline's points attribute.
    const std::regex point(R"re(([-0-9.]+),([-0-9.]+))re");
    std::size_t seen = 0;
    for (auto line = std::sregex_iterator(svg.begin(), svg.end(), polyline);
         line != std::sregex_iterator(); ++line) {
        const std::string points = (*line)[1];
        for (auto p = std::sregex_iterator(points.begin(), points.end(), point);
             p != std::sregex_iterator(); ++p, ++seen) {
            const double x = std::stod((*p)[1]), y = std::stod((*p)[2]);
            // Every point must lie more than 4 px inside each side of the frame.
            EXPECT_GT(x, left + 4);
            EXPECT_LT(x, right - 4);
            EXPECT_GT(y, top + 4);
            EXPECT_LT(y, bottom - 4);
        }
    }
    // Three points of the throttle trace and two of the right-axis trace; fewer would mean a trace
    // went missing and the bounds were never checked.
    EXPECT_EQ(seen, 5u) << svg;
}

// Rows of several vessels, one of them with a name a comma would split.
TEST(TelemetryCsv, EveryLineHasAFieldPerColumnAndMissingValuesAreEmpty) {
    app::TelemetrySample onPad;
    onPad.name = "Arvex1";
    onPad.vessel.altitude = 15.0;
    // An infinite apoapsis must come out as an empty cell, not as a number.
    onPad.vessel.apoapsisAltitude = kInfinity;  // as for an open orbit
    // Each sample copies the one before and changes little, so a cell that differs between rows
    // comes from that change alone.
    app::TelemetrySample flying = onPad;
    flying.time = 1.0;
    flying.missionTime = 0.5;
    flying.guidance = app::GuidanceReadout{};
    flying.guidance->phase = 1;
    flying.guidance->pitchSetpoint = kNaN;  // before the pitch program
    app::TelemetrySample booster = flying;
    booster.name = "Booster, \"left\"";
    // The booster carries no guidance readout at all, unlike the flying sample whose readout has a
    // NaN in it.
    booster.guidance.reset();
    const std::string csv = app::telemetryCsv({onPad, flying, booster});

    std::istringstream lines(csv);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        // The name written as CSV: quoted because of its comma, with each inner quote doubled.
        const std::string quoted = "\"Booster, \"\"left\"\"\"";
        if (line.rfind(quoted, 0) == 0) {  // the name is one field
            fields.push_back(quoted);
            // Skips the name and the comma after it, so the rest of the line splits as usual.
            line = line.substr(quoted.size() + 1);
        }
        // The added comma keeps a trailing empty field: "a," becomes "a,," and splits into "a" and
        // "".
        std::istringstream in(line + ",");
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    // One header row and one row per sample, in the order given: onPad, flying, booster.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "vessel");
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].size(), rows[0].size()) << r;
    for (std::size_t i = 1; i < rows[0].size(); ++i) {
        // Every column but the vessel name carries its unit in brackets.
        EXPECT_NE(rows[0][i].find(" ["), std::string::npos) << rows[0][i];  // a unit
        const std::string& header = rows[0][i];
        if (header == "mission time [s]" || header == "apoapsis altitude [m]" ||
            header == "guidance phase [0-4]") {
            // The onPad sample sets no mission time and no guidance, and its apoapsis is infinite,
            // so all three cells stay empty.
            EXPECT_EQ(rows[1][i], "") << header;
        }
        if (header == "pitch setpoint [deg]") {
            // The NaN pitch setpoint of the flying sample is written as an empty cell.
            EXPECT_EQ(rows[2][i], "") << header;
        }
        if (header == "guidance phase [0-4]") {
            // Without guidance the booster's phase cell is empty too, while the flying row's is
            // not checked here.
            EXPECT_EQ(rows[3][i], "") << header;
        }
    }
    EXPECT_EQ(rows[1][0], "Arvex1");
    // Column 2 holds the mission time, 0.5 s for the flying sample.
    EXPECT_EQ(rows[2][2], "0.5");
}

}  // namespace
