/*
 * Compares two runs from their telemetry CSVs. Each file is read into columns keyed by header, and
 * only the first vessel's rows are kept when the file has a vessel column. runCompare then prints
 * a table of end values and maxima, with B - A for each. It writes an index.html holding the same
 * table and one SVG per kFigures entry, each overlaying both runs against mission time. Both files
 * are read, and their end values taken, before the output folder is created.
 */
#include "compare_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "files/text.h"
#include "runtime/error.h"
#include "svg_plot.h"
#include "units.h"

namespace app {

namespace {

// The time-axis column that every telemetry file must have; readTelemetry refuses a file whose
// header lacks it.
constexpr const char* kMissionTime = "mission time [s]";
// Run A is drawn in the first colour and run B in the second, in every plot.
constexpr const char* kColourA = "#1f77b4";
constexpr const char* kColourB = "#d62728";

// A telemetry CSV read back: its columns by header.
struct Telemetry {
    std::string name;  // as the user named the run
    std::map<std::string, std::vector<double>> columns;

    // Throws sim::Error naming the run and the missing header, so a file lacking a column the
    // comparison needs fails with one line.
    const std::vector<double>& column(const std::string& header) const {
        const auto it = columns.find(header);
        if (it == columns.end()) throw sim::Error(name + ": no column \"" + header + "\"");
        return it->second;
    }
    // The final finite value, found by scanning back from the end; rows whose field was empty hold
    // NaN and are skipped. Values {3, 5, NaN} give 5, and a column of only NaN gives NaN.
    double last(const std::string& header) const {
        const std::vector<double>& values = column(header);
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            if (std::isfinite(*it)) return *it;
        return NAN;
    }
    double largest(const std::string& header) const {
        double best = NAN;
        for (double v : column(header))
            if (std::isfinite(v) && !(v <= best)) best = v;
        return best;
    }
};

// The fields of a CSV line; a field in double quotes may hold commas and doubled quotes.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Starts with one empty field, so an empty line yields one empty field and a trailing comma
    // yields an empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote is one literal quote: the line a,"b,""c""" gives the
        // fields a and b,"c".
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

constexpr const char* kVesselColumn = "vessel";

Telemetry readTelemetry(const std::filesystem::path& given) {
    // A report folder is read through its telemetry.csv, while the run keeps the folder's name as
    // given.
    const std::filesystem::path file =
        std::filesystem::is_directory(given) ? given / "telemetry.csv" : given;
    std::ifstream in(file);
    if (!in) throw sim::Error(file.string() + ": cannot read the telemetry");
    Telemetry t;
    t.name = given.filename().string();
    std::string line;
    if (!std::getline(in, line)) throw sim::Error(file.string() + ": empty telemetry file");
    const std::vector<std::string> headers = fieldsOf(line);
    if (std::find(headers.begin(), headers.end(), kMissionTime) == headers.end())
        throw sim::Error(file.string() + ": not a telemetry file (no \"mission time [s]\")");
    // A run that followed several vessels compares its first one: the vessel of the first line.
    const bool named = !headers.empty() && headers.front() == kVesselColumn;
    // Set from the first data line and fixed for the rest of the file; lines of other vessels are
    // skipped below.
    std::optional<std::string> vessel;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> fields = fieldsOf(line);
        // Every line must have as many fields as the header. This also keeps all columns the same
        // length, which seriesOf relies on when it pairs time[i] with values[i].
        if (fields.size() != headers.size()) {
            throw sim::Error(file.string() + ":" + std::to_string(lineNumber) + ": " +
                             std::to_string(fields.size()) + " fields, the header has " +
                             std::to_string(headers.size()));
        }
        if (named) {
            if (!vessel) vessel = fields.front();
            if (fields.front() != *vessel) continue;
        }
        // The vessel column is text and is left out of the numeric columns.
        for (std::size_t i = named ? 1 : 0; i < headers.size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod(fields[i].c_str(), &end);
            // A field that strtod cannot read a number from, such as an empty one, is stored as
            // NaN, so the row stays aligned with the others.
            t.columns[headers[i]].push_back(end != fields[i].c_str() ? value : NAN);
        }
    }
    return t;
}

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Output longer than 255 characters is cut by snprintf; the patterns here format short labels
    // and numbers.
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// One plot of the report: the telemetry column drawn, the factor its values are multiplied by, and
// the SVG file it is written to.
struct Figure {
    const char* title;
    const char* file;
    const char* column;
    double scale;  // applied to the values
    const char* yLabel;
};

const Figure kFigures[] = {
    {"Altitude", "altitude.svg", "altitude [m]", kKilometresPerMetre, "altitude [km]"},
    {"Speed", "speed.svg", "speed [m/s]", 1.0, "speed [m/s]"},
    {"Apoapsis", "apoapsis.svg", "apoapsis altitude [m]", kKilometresPerMetre, "apoapsis [km]"},
    {"Periapsis", "periapsis.svg", "periapsis altitude [m]", kKilometresPerMetre, "periapsis [km]"},
    {"Pitch", "pitch.svg", "pitch [deg]", 1.0, "pitch [deg]"},
    {"Throttle", "throttle.svg", "throttle [0-1]", 1.0, "main throttle"},
    {"Acceleration", "acceleration.svg", "acceleration [m/s^2]", 1.0, "acceleration [m/s^2]"},
    {"Dynamic pressure", "dynamic-pressure.svg", "dynamic pressure [Pa]",
     1.0 / kPascalsPerKilopascal, "q [kPa]"},
    {"Mass", "mass.svg", "mass [kg]", 1.0, "mass [kg]"},
};

// Points are taken only where the mission time is finite; the value itself may still be NaN.
// Throws if the run lacks either column.
PlotSeries seriesOf(const Telemetry& t, const Figure& f, const char* colour) {
    PlotSeries s{t.name, colour, {}};
    const std::vector<double>& time = t.column(kMissionTime);
    const std::vector<double>& values = t.column(f.column);
    for (std::size_t i = 0; i < time.size(); ++i) {
        if (std::isfinite(time[i])) s.points.emplace_back(time[i], values[i] * f.scale);
    }
    return s;
}

// One row of the comparison table: the value for run A, the value for run B, and their unit. The
// difference is computed when the row is printed.
struct Figure2 {
    const char* label;
    double a, b;
    const char* unit;
};

}  // namespace

int runCompare(const CompareOptions& options) {
    const Telemetry a = readTelemetry(options.a), b = readTelemetry(options.b);
    // End values use the last finite entry of each column, and the maxima use the largest finite
    // one. Each is multiplied or divided by the unit constant matching the printed unit.
    const std::vector<Figure2> rows = {
        {"end: apoapsis", a.last("apoapsis altitude [m]") * kKilometresPerMetre,
         b.last("apoapsis altitude [m]") * kKilometresPerMetre, "km"},
        {"end: periapsis", a.last("periapsis altitude [m]") * kKilometresPerMetre,
         b.last("periapsis altitude [m]") * kKilometresPerMetre, "km"},
        {"end: inclination", a.last("inclination [deg]"), b.last("inclination [deg]"), "deg"},
        {"end: propellant", a.last("propellant [kg]"), b.last("propellant [kg]"), "kg"},
        {"end: mass", a.last("mass [kg]"), b.last("mass [kg]"), "kg"},
        {"end: mission time", a.last(kMissionTime), b.last(kMissionTime), "s"},
        {"max dynamic pressure", a.largest("dynamic pressure [Pa]") / kPascalsPerKilopascal,
         b.largest("dynamic pressure [Pa]") / kPascalsPerKilopascal, "kPa"},
        {"max acceleration", a.largest("acceleration [m/s^2]"), b.largest("acceleration [m/s^2]"),
         "m/s^2"},
    };
    // The console table has a 22-wide label column and three 14-wide numeric columns; the header
    // row names the runs.
    std::string text =
        format("%-22s %14s %14s %14s\n", "", a.name.c_str(), b.name.c_str(), "B - A");
    // Run names are escaped for HTML here, while the console text uses them as they are.
    std::string table = "<table>\n<tr><th></th><th>" + sim::text::xmlEscaped(a.name) + "</th><th>" +
                        sim::text::xmlEscaped(b.name) + "</th><th>B - A</th></tr>\n";
    for (const Figure2& r : rows) {
        // %+ always prints a sign, so an apoapsis of 200.000 km for A and 201.500 km for B shows
        // +1.500.
        text += format("%-22s %14.3f %14.3f %+14.3f %s\n", r.label, r.a, r.b, r.b - r.a, r.unit);
        table += format("<tr><td>%s [%s]</td><td>%.3f</td><td>%.3f</td><td>%+.3f</td></tr>\n",
                        r.label, r.unit, r.a, r.b, r.b - r.a);
    }
    table += "</table>\n";
    std::fputs(text.c_str(), stdout);

    // Created before the plots are written into it; an existing folder is reused.
    std::filesystem::create_directories(options.out / "plots");
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Comparison</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; color: #222; }\ntable { border-collapse: "
        "collapse; }\ntd, th { padding: 2px 10px; text-align: left; border-bottom: 1px solid "
        "#ddd; }\n.grid { display: flex; flex-wrap: wrap; gap: 12px; }\n</style></head><body>\n"
        "<h1>" +
        sim::text::xmlEscaped(a.name) + " against " + sim::text::xmlEscaped(b.name) + "</h1>\n" +
        table + "<div class=\"grid\">\n";
    for (const Figure& f : kFigures) {
        Plot plot;
        plot.title = f.title;
        plot.x.label = "mission time [s]";
        plot.y.label = f.yLabel;
        plot.series = {seriesOf(a, f, kColourA), seriesOf(b, f, kColourB)};
        // Each plot file is written whole, and the page refers to it by a path relative to
        // index.html.
        sim::writeFileAtomically((options.out / "plots" / f.file).string(), plotSvg(plot));
        html += std::string("<img src=\"plots/") + f.file + "\" alt=\"" + f.title + "\">\n";
    }
    html += "</div>\n</body></html>\n";
    // The page is written last, after every plot it links to exists.
    sim::writeFileAtomically((options.out / "index.html").string(), html);
    std::printf("comparison written to %s\n", (options.out / "index.html").string().c_str());
    return 0;
}

}  // namespace app
