/*
 * Builds the report folder of a sweep or dispersion batch, and merges shard result files into one.
 * writeBatchReport writes the summary CSV, a statistics CSV, one SVG per plot and an index.html.
 * That page holds the statistics table, the figures and a row per flight, and the file's kind
 * picks which plots are drawn. Statistics and plots group the results by guidance mode (modesIn)
 * and use only flown cases (flownWith), while pass and orbit rates are taken over every case of a
 * mode. mergeResultFiles reads shard files, checks that they belong to one batch and hold each
 * case index once, and returns the results in index order.
 */
#include "batch_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "files/output_file.h"
#include "files/text.h"
#include "guidance_mode.h"
#include "launcher.h"
#include "runtime/error.h"
#include "svg_plot.h"

namespace app {

namespace {

// Percentile shares for statisticsOf: a normal distribution holds about 99.7 % of its values
// within three sigma, which leaves about 0.15 % in each tail.
constexpr double kBandLow = 0.0015;  // the 99.7 % band: 0.15 % on either side
constexpr double kBandHigh = 0.9985;
// Bins per histogram. All modes of one quantity share them, so their step lines compare bin for
// bin.
constexpr int kHistogramBins = 20;
// Index 1 is for closed-loop guidance and index 0 for every other mode (see colourOf).
const char* const kModeColours[] = {"#1f77b4", "#d62728"};

// printf-style formatting into a 512-byte buffer. snprintf cuts any output longer than 511
// characters, so patterns here take only short arguments.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

std::string escaped(const std::string& text) {
    return sim::text::xmlEscaped(text);
}

// A quantity of a flight, with how the statistics and plots name it.
struct Quantity {
    const char* name;
    const char* unit;
    double (*value)(const CaseResult&);
};

// The quantities that the statistics table, the statistics CSV and the dispersion histograms go
// through, in this order; each row takes its name and unit from here.
const Quantity kQuantities[] = {
    {"apoapsis", "km", [](const CaseResult& r) { return r.apoapsisKm; }},
    {"periapsis", "km", [](const CaseResult& r) { return r.periapsisKm; }},
    {"inclination", "deg", [](const CaseResult& r) { return r.inclination; }},
    {"propellant margin", "%", [](const CaseResult& r) { return r.propellantShare; }},
};

// The guidance modes found in any result, flown or failed, sorted ascending with no duplicates. A
// mode whose flights all failed still gets its rows and an empty plot series.
std::vector<int> modesIn(const std::vector<CaseResult>& results) {
    std::set<int> modes;
    for (const CaseResult& r : results) modes.insert(r.flight.guidanceMode);
    return {modes.begin(), modes.end()};
}

// The flown results of one mode, in the given order. Failed cases are dropped so their empty
// figures stay out of statistics and plots.
std::vector<CaseResult> flownWith(const std::vector<CaseResult>& results, int mode) {
    std::vector<CaseResult> chosen;
    for (const CaseResult& r : results) {
        if (r.flight.guidanceMode == mode && r.flown()) chosen.push_back(r);
    }
    return chosen;
}

// Interpolates linearly between the two ranks around share*(n-1) of an ascending, non-empty
// vector. With 5 values and share 0.9985 the position is 3.994, which gives 0.006 of sorted[3]
// plus 0.994 of sorted[4]. With one value both ranks are 0 and that value comes back.
double percentile(const std::vector<double>& sorted, double share) {
    const double position = share * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] * (1.0 - weight) + sorted[above] * weight;
}

// Counts the results of one mode for which the given CaseResult predicate, such as reachedOrbit or
// passed, holds. Failed cases are not filtered out here; the predicate decides for them.
std::size_t countOf(const std::vector<CaseResult>& results, int mode,
                    bool (CaseResult::*test)() const) {
    return static_cast<std::size_t>(std::count_if(
        results.begin(), results.end(),
        [&](const CaseResult& r) { return r.flight.guidanceMode == mode && (r.*test)(); }));
}

// Every case of the mode, flown or not: the divisor of the reach-orbit and pass rates.
std::size_t casesWith(const std::vector<CaseResult>& results, int mode) {
    return static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(),
                      [&](const CaseResult& r) { return r.flight.guidanceMode == mode; }));
}

std::string colourOf(int mode) {
    return kModeColours[mode == kGuidanceClosedLoop ? 1 : 0];
}

// A linked thumbnail with its caption. Path and caption are XML-escaped both in the attributes and
// in the text.
std::string figure(const std::string& path, const std::string& caption) {
    return "<figure><a href=\"" + escaped(path) + "\"><img src=\"" + escaped(path) + "\" alt=\"" +
           escaped(caption) + "\"></a><figcaption>" + escaped(caption) + "</figcaption></figure>\n";
}

// Across the cases: the quantity's departure from its target, one dot per case.
std::vector<std::pair<std::string, Plot>> sweepPlots(const std::vector<CaseResult>& results) {
    struct Spec {
        const char* file;
        const char* title;
        const char* yLabel;
        double (*value)(const CaseResult&);
    };
    // Each spec names the SVG file, the title, the y label, and how a flown result maps to its y
    // value.
    const Spec specs[] = {
        {"apoapsis-error.svg", "Apoapsis less its target", "apoapsis - target [km]",
         [](const CaseResult& r) { return r.apoapsisKm - r.flight.apoapsisKm; }},
        {"periapsis-error.svg", "Periapsis less the target", "periapsis - target [km]",
         [](const CaseResult& r) { return r.periapsisKm - r.flight.apoapsisKm; }},
        {"inclination-error.svg", "Inclination less the launch azimuth's estimate",
         "inclination - estimate [deg]",
         [](const CaseResult& r) { return r.inclination - r.targetInclination; }},
        {"propellant-margin.svg", "Propellant left at the end", "propellant [% of the tanks]",
         [](const CaseResult& r) { return r.propellantShare; }},
    };
    std::vector<std::pair<std::string, Plot>> plots;
    for (const Spec& spec : specs) {
        Plot plot;
        plot.title = spec.title;
        plot.x.label = "case";
        plot.y.label = spec.yLabel;
        // One dotted series per mode, coloured by colourOf.
        for (int mode : modesIn(results)) {
            PlotSeries series{guidanceModeName(mode), colourOf(mode), {}};
            series.dots = true;
            for (const CaseResult& r : flownWith(results, mode))
                series.points.emplace_back(r.flight.index, spec.value(r));
            plot.series.push_back(series);
        }
        plots.emplace_back(spec.file, plot);
    }
    return plots;
}

// Histograms of each quantity (one step line per mode on shared bins), and the scatter of
// apoapsis against periapsis.
std::vector<std::pair<std::string, Plot>> dispersionPlots(const std::vector<CaseResult>& results) {
    std::vector<std::pair<std::string, Plot>> plots;
    const std::vector<int> modes = modesIn(results);
    // The bins span the smallest to the largest value over the flown results of every mode, so all
    // modes share one set of bins.
    for (const Quantity& q : kQuantities) {
        std::vector<double> all;
        for (const CaseResult& r : results)
            if (r.flown()) all.push_back(q.value(r));
        // A quantity with no flown results gets no histogram.
        if (all.empty()) continue;
        const auto [lowest, highest] = std::minmax_element(all.begin(), all.end());
        // The 1e-9 floor keeps the width positive when all values are equal. Example: values from
        // 200 to 300 give 5 km per bin.
        const double low = *lowest, width = std::max(*highest - low, 1e-9) / kHistogramBins;
        Plot plot;
        plot.title = format("Distribution of the %s", q.name);
        plot.x.label = format("%s [%s]", q.name, q.unit);
        plot.y.label = "flights";
        plot.y.min = 0.0;
        for (int mode : modes) {
            std::vector<int> counts(kHistogramBins, 0);
            for (const CaseResult& r : flownWith(results, mode)) {
                // The clamp puts the largest value, which lies a full 20 widths above low, into
                // the last bin. With low 200 and width 5, a value of 300 gives (300-200)/5 = 20,
                // which is clamped to 19.
                const int bin =
                    std::clamp(static_cast<int>((q.value(r) - low) / width), 0, kHistogramBins - 1);
                ++counts[static_cast<std::size_t>(bin)];
            }
            PlotSeries series{guidanceModeName(mode), colourOf(mode), {}};
            // Draws a step line. It starts at zero on the left edge, gives each bin a flat top
            // from its left edge to its right edge, and drops back to zero at the far edge. A bin
            // of 3 flights is a plateau at 3 across its width.
            series.points.emplace_back(low, 0.0);
            for (int bin = 0; bin < kHistogramBins; ++bin) {
                const double count = counts[static_cast<std::size_t>(bin)];
                series.points.emplace_back(low + bin * width, count);
                series.points.emplace_back(low + (bin + 1) * width, count);
            }
            series.points.emplace_back(low + kHistogramBins * width, 0.0);
            plot.series.push_back(series);
        }
        // "propellant margin" becomes histogram-propellant-margin.svg: spaces are replaced so file
        // names have none.
        std::string file = std::string("histogram-") + q.name + ".svg";
        std::replace(file.begin(), file.end(), ' ', '-');
        plots.emplace_back(file, plot);
    }
    // The scatter is always written; with no flown results it holds only empty series.
    Plot scatter;
    scatter.title = "Apoapsis against periapsis";
    scatter.x.label = "periapsis [km]";
    scatter.y.label = "apoapsis [km]";
    for (int mode : modes) {
        PlotSeries series{guidanceModeName(mode), colourOf(mode), {}};
        series.dots = true;
        for (const CaseResult& r : flownWith(results, mode))
            series.points.emplace_back(r.periapsisKm, r.apoapsisKm);
        scatter.series.push_back(series);
    }
    plots.emplace_back("apoapsis-periapsis.svg", scatter);
    return plots;
}

// One row per result, in the given order. A failed case spans the seven result columns with its
// error, and its pass column still comes from passed().
std::string caseTable(const std::vector<CaseResult>& results) {
    std::string out =
        "<table>\n<tr><th>case</th><th>scenario</th><th>target [km]</th><th>heading</th>"
        "<th>payload [kg]</th><th>guidance</th><th>draw</th><th>apoapsis [km]</th>"
        "<th>periapsis [km]</th><th>inclination (estimate) [deg]</th><th>cut-off</th>"
        "<th>propellant [%]</th><th>max q [kPa]</th><th>max accel [m/s&#178;]</th>"
        "<th>pass</th></tr>\n";
    for (const CaseResult& r : results) {
        const BatchCase& c = r.flight;
        // A case without a payload mass shows "scenario's", and the draw column is blank when the
        // draw is negative.
        out += "<tr><td>" + std::to_string(c.index) + "</td><td>" + escaped(c.scenario) + "</td>" +
               format("<td>%.1f</td><td>%.1f</td><td>%s</td><td>%s</td><td>%s</td>", c.apoapsisKm,
                      c.heading, c.payloadKg ? format("%.0f", *c.payloadKg).c_str() : "scenario's",
                      guidanceModeName(c.guidanceMode),
                      c.draw >= 0 ? std::to_string(c.draw).c_str() : "");
        if (r.flown()) {
            out += format(
                "<td>%.2f</td><td>%.2f</td><td>%.3f (%.3f)</td><td>%s</td><td>%.1f</td>"
                "<td>%.2f</td><td>%.1f</td>",
                r.apoapsisKm, r.periapsisKm, r.inclination, r.targetInclination,
                escaped(r.cutoff).c_str(), r.propellantShare, r.maxQ, r.maxAcceleration);
        } else {
            out += "<td colspan=\"7\">failed: " + escaped(r.error) + "</td>";
        }
        out += std::string("<td>") + (r.passed() ? "pass" : "<b>fail</b>") + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// The statistics of one quantity over the flights.
Statistics quantityStatistics(const Quantity& q, const std::vector<CaseResult>& flown) {
    std::vector<double> values;
    for (const CaseResult& r : flown) values.push_back(q.value(r));
    return statisticsOf(std::move(values));
}

// For each mode, one row per quantity over its flown results, then a row of rates over all its
// cases. Modes come from the results, so each divisor is at least 1.
std::string statisticsTable(const std::vector<CaseResult>& results) {
    std::string out =
        "<table>\n<tr><th>guidance</th><th>quantity</th><th>mean</th><th>&#963;</th><th>min</th>"
        "<th>max</th><th>99.7 % band</th></tr>\n";
    for (int mode : modesIn(results)) {
        const std::vector<CaseResult> flown = flownWith(results, mode);
        for (const Quantity& q : kQuantities) {
            const Statistics s = quantityStatistics(q, flown);
            out += format(
                "<tr><td>%s</td><td>%s [%s]</td><td>%.3f</td><td>%.3f</td><td>%.3f</td>"
                "<td>%.3f</td><td>%.3f .. %.3f</td></tr>\n",
                guidanceModeName(mode), q.name, q.unit, s.mean, s.sigma, s.min, s.max, s.bandLow,
                s.bandHigh);
        }
        // Example: 40 cases, of which 38 reached orbit, 35 passed and 2 were not flown, give 95.0
        // %, 87.5 % and "2 of 40 flights failed". The failed count is cases minus flown.
        const double cases = static_cast<double>(casesWith(results, mode));
        out += format(
            "<tr><td>%s</td><td colspan=\"6\">%.1f %% reach orbit, %.1f %% within %.0f km and "
            "%.1f deg of the targets, %zu of %.0f flights failed</td></tr>\n",
            guidanceModeName(mode),
            100.0 * countOf(results, mode, &CaseResult::reachedOrbit) / cases,
            100.0 * countOf(results, mode, &CaseResult::passed) / cases, kApsisTolerance,
            kInclinationTolerance, static_cast<std::size_t>(cases) - flown.size(), cases);
    }
    return out + "</table>\n";
}

void write(const std::filesystem::path& path, const std::string& text) {
    sim::writeFileAtomically(path.string(), text);
}

}  // namespace

// Takes the vector by value, so sorting leaves the caller's data alone. Empty input gives count 0
// and every figure 0. sigma is the sample deviation (divisor n-1) and is 0 for a single value; min
// and max are the sorted ends. Example: 1, 2, 3 give mean 2 and sigma 1.
Statistics statisticsOf(std::vector<double> values) {
    Statistics s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    double sum = 0.0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    double squares = 0.0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    s.sigma = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0.0;
    s.min = values.front();
    s.max = values.back();
    s.bandLow = percentile(values, kBandLow);
    s.bandHigh = percentile(values, kBandHigh);
    return s;
}

// Groups like statisticsTable and prints 9 significant digits. The rate rows put the number of
// cases in the flights column and the percentage in the mean column, and leave the rest empty.
std::string statisticsCsv(const std::vector<CaseResult>& results) {
    std::string out = "guidance,quantity,flights,mean,sigma,min,max,band low,band high\n";
    for (int mode : modesIn(results)) {
        const std::vector<CaseResult> flown = flownWith(results, mode);
        for (const Quantity& q : kQuantities) {
            const Statistics s = quantityStatistics(q, flown);
            out += format("%s,%s [%s],%zu,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", guidanceModeName(mode),
                          q.name, q.unit, s.count, s.mean, s.sigma, s.min, s.max, s.bandLow,
                          s.bandHigh);
        }
        const double cases = static_cast<double>(casesWith(results, mode));
        out += format("%s,reached orbit [%%],%.0f,%.9g,,,,,\n", guidanceModeName(mode), cases,
                      100.0 * countOf(results, mode, &CaseResult::reachedOrbit) / cases);
        out += format("%s,passed [%%],%.0f,%.9g,,,,,\n", guidanceModeName(mode), cases,
                      100.0 * countOf(results, mode, &CaseResult::passed) / cases);
    }
    return out;
}

// Creates the folder and plots/ first, so every write below has its folder. Each SVG is written
// while the HTML is built, and index.html is written last.
void writeBatchReport(const std::filesystem::path& folder, const ResultFile& file) {
    std::filesystem::create_directories(folder / "plots");
    const std::vector<CaseResult>& results = file.results;
    // Any kind other than "dispersions" gets the sweep plots.
    const bool dispersions = file.kind == "dispersions";
    write(folder / "summary.csv", resultFileText(file));
    write(folder / "statistics.csv", statisticsCsv(results));

    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Arvex " +
                       escaped(file.kind) +
                       "</title>\n<style>\nbody { font-family: sans-serif; margin: 2em; color: "
                       "#222; }\ntable { border-collapse: collapse; }\ntd, th { padding: 2px 8px; "
                       "text-align: left; border-bottom: 1px solid #ddd; }\n.grid { display: "
                       "flex; flex-wrap: wrap; gap: 12px; }\nfigure { margin: 0; }\n"
                       "figcaption { font-size: 90%; color: #555; }\n</style></head><body>\n";
    html += "<h1>Arvex " + escaped(file.kind) + ": " + std::to_string(results.size()) +
            " flights</h1>\n<ul>\n";
    // The notes appear in the file's order, with keys and values escaped.
    for (const auto& [key, value] : file.notes)
        html += "<li>" + escaped(key) + ": " + escaped(value) + "</li>\n";
    html +=
        "<li>files: <a href=\"summary.csv\">summary.csv</a>, <a "
        "href=\"statistics.csv\">statistics.csv</a></li>\n</ul>\n";
    html += "<h2>Statistics</h2>\n" + statisticsTable(results);
    html += "<h2>Plots</h2>\n<div class=\"grid\">\n";
    // The range-for keeps the returned plot list alive for the whole loop. Each SVG goes under
    // plots/, and its figure links to it by a relative path.
    for (const auto& [name, plot] : dispersions ? dispersionPlots(results) : sweepPlots(results)) {
        write(folder / "plots" / name, plotSvg(plot));
        html += figure("plots/" + name, plot.title);
    }
    html += "</div>\n<h2>Flights</h2>\n" + caseTable(results) + "</body></html>\n";
    write(folder / "index.html", html);
}

// Reads each file whole and parses it with its path for error messages. The first file sets kind,
// total and notes, dropping the "shard" note since that differs per file; every later file must
// have the same kind and total. Throws on an unreadable file, on a repeated case index, or when
// the number of results differs from total.
ResultFile mergeResultFiles(const std::vector<std::filesystem::path>& files) {
    ResultFile merged;
    std::set<int> seen;
    for (const std::filesystem::path& path : files) {
        std::ifstream in(path);
        if (!in) throw sim::Error(path.string() + ": cannot read the result file");
        std::ostringstream text;
        text << in.rdbuf();
        ResultFile shard = readResultFile(text.str(), path.string());
        if (merged.kind.empty()) {
            merged.kind = shard.kind;
            merged.total = shard.total;
            for (const auto& note : shard.notes) {
                if (note.first != "shard") merged.notes.push_back(note);
            }
        } else if (shard.kind != merged.kind || shard.total != merged.total) {
            throw sim::Error(path.string() + ": a shard of another batch (" + shard.kind + " of " +
                             std::to_string(shard.total) + " flights)");
        }
        for (CaseResult& r : shard.results) {
            // The set of indices catches a case that appears in two files, even when both copies
            // are the same.
            if (!seen.insert(r.flight.index).second) {
                throw sim::Error(path.string() + ": case " + std::to_string(r.flight.index) +
                                 " is in another shard file too");
            }
            merged.results.push_back(std::move(r));
        }
    }
    // This check runs only after all files are read, so its message gives the full count found.
    if (static_cast<int>(merged.results.size()) != merged.total) {
        throw sim::Error("the shard files hold " + std::to_string(merged.results.size()) + " of " +
                         std::to_string(merged.total) + " flights: shards are missing");
    }
    // Sorting by batch index makes the merged order independent of the order of the files and of
    // how the shards split the cases.
    std::sort(
        merged.results.begin(), merged.results.end(),
        [](const CaseResult& a, const CaseResult& b) { return a.flight.index < b.flight.index; });
    return merged;
}

}  // namespace app
