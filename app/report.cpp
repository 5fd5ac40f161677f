/*
 * Assembles a run's index.html as one string: the summary text, plot sections, the event table,
 * the MFD pictures and a list of files. Each plot's SVG is written into plots/ as its section is
 * built, and the page itself is written last in one atomic write. Text from the run and the
 * scenario goes through xmlEscaped before it enters the markup. writeReport dereferences
 * content.summary and content.samples, so both must be set.
 */
#include "report.h"

#include <cstdio>

#include "files/output_file.h"
#include "files/text.h"
#include "flight_plots.h"
#include "svg_plot.h"
#include "units.h"

namespace app {

namespace {

// Two columns on a wide page, one on a narrow one; pictures take their column's width.
constexpr const char* kStyle = R"(<style>
body { font-family: sans-serif; margin: 16px 24px; color: #222; }
h1 { font-size: 1.5em; margin: 0 0 8px; }
h2 { font-size: 1.15em; margin: 20px 0 8px; }
pre { background: #f4f4f4; padding: 8px 12px; margin: 0; font-size: 12px; white-space: pre-wrap; }
table { border-collapse: collapse; font-size: 13px; }
td, th { padding: 2px 8px; text-align: left; vertical-align: top; border-bottom: 1px solid #ddd; }
td:first-child { white-space: nowrap; }
.columns { display: grid; gap: 12px 24px; align-items: start;
  grid-template-columns: repeat(auto-fill, minmax(min(100%, 560px), 1fr)); }
.pictures { display: grid; gap: 12px; grid-template-columns: repeat(auto-fill, minmax(240px, 1fr)); }
.columns > *, .pictures > * { min-width: 0; }
figure { margin: 0; }
figure img { display: block; width: 100%; height: auto; }
figcaption { font-size: 12px; color: #555; }
</style>
)";

std::string eventTable(const std::vector<LoggedEvent>& events) {
    std::string out =
        "<table>\n<tr><th>moment</th><th>event</th><th>altitude [km]</th><th>speed [m/s]</th>"
        "<th>vessels</th></tr>\n";
    for (const LoggedEvent& e : events) {
        // The numeric cells go into a fixed buffer: altitude in km with one decimal, and speed
        // rounded to whole metres per second.
        char row[160];
        std::snprintf(row, sizeof row, "<td>%.1f</td><td>%.0f</td>",
                      e.state.altitude / kMetresPerKilometre, e.state.speed);
        // The cells follow the header's order: moment and event, then the buffered altitude and
        // speed, then the vessels.
        out += "<tr><td>" + sim::text::xmlEscaped(formatMoment(e.event.time, e.missionTime)) +
               "</td><td>" + sim::text::xmlEscaped(std::string(e.event.name)) + "</td>" + row +
               "<td>" + sim::text::xmlEscaped(e.event.subjectText()) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// A plot carries its title: its figure needs no caption.
std::string plotFigure(const std::string& path, const std::string& title) {
    return "<figure><a href=\"" + sim::text::xmlEscaped(path) + "\"><img src=\"" +
           sim::text::xmlEscaped(path) + "\" alt=\"" + sim::text::xmlEscaped(title) +
           "\"></a></figure>\n";
}

std::string plotSection(const std::filesystem::path& folder, const std::string& heading,
                        const std::vector<NamedPlot>& plots) {
    std::string html = "<h2>" + heading + "</h2>\n<div class=\"columns\">\n";
    for (const NamedPlot& p : plots) {
        // A path relative to the report folder serves both as the link in the page and, joined to
        // `folder`, as the file's location. The links therefore keep working wherever the folder
        // ends up.
        const std::string path = "plots/" + p.file;
        // A plot that cannot be written throws here, and writeReport then stops before index.html
        // exists.
        sim::writeFileAtomically((folder / path).string(), plotSvg(p.plot));
        html += plotFigure(path, p.plot.title);
    }
    return html + "</div>\n";
}

std::string figure(const std::string& path, const std::string& caption) {
    return "<figure><a href=\"" + sim::text::xmlEscaped(path) + "\"><img src=\"" +
           sim::text::xmlEscaped(path) + "\" alt=\"" + sim::text::xmlEscaped(caption) +
           "\"></a><figcaption>" + sim::text::xmlEscaped(caption) + "</figcaption></figure>\n";
}

}  // namespace

void writeReport(const std::filesystem::path& folder, const ReportContent& content) {
    const FlightSummary& summary = *content.summary;
    // plots/ has to exist before plotSection writes its files into it.
    std::filesystem::create_directories(folder / "plots");

    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">" + std::string(kReportGeneratorTag) +
        "<title>" + sim::text::xmlEscaped(content.scenario) + std::string(kReportTitleEnd) + "\n" +
        kStyle + "</head><body>\n<h1>" + sim::text::xmlEscaped(content.scenario) + "</h1>\n";
    // What a launch engineer looks at first: the results, then the flight at a glance.
    html += "<h2>Summary</h2>\n<pre>" +
            sim::text::xmlEscaped(summaryText(summary, EventTimes::kLeftOut)) + "</pre>\n";
    // The plots are computed once and shared between the dashboard and trajectory sections.
    const FlightPlots plots = flightPlots(*content.samples, summary);
    html += plotSection(folder, "Dashboard", plots.dashboard);
    // An empty trajectory list gets a sentence naming the vessel in place of plots.
    if (!plots.path.empty()) {
        html += plotSection(folder, "Trajectory", plots.path);
    } else {
        html += "<h2>Trajectory</h2>\n<p>" + sim::text::xmlEscaped(summary.vessel) +
                " stayed where it was.</p>\n";
    }

    html += "<h2>Events</h2>\n" + eventTable(summary.events);

    if (!content.snapshots.empty()) {
        html += "<h2>MFD</h2>\n<div class=\"pictures\">\n";
        // MFD pictures carry a visible caption; plot figures do not, since their titles are drawn
        // in the SVG.
        for (const ReportFile& s : content.snapshots) html += figure(s.path, s.label);
        html += "</div>\n";
    }
    html += "<h2>Files</h2>\n<ul>\n";
    for (const ReportFile& f : content.files) {
        html += "<li><a href=\"" + sim::text::xmlEscaped(f.path) + "\">" +
                sim::text::xmlEscaped(f.label) + "</a> (" + sim::text::xmlEscaped(f.path) +
                ")</li>\n";
    }
    html += "</ul>\n</body></html>\n";
    // The index goes last, so it only ever refers to plot files that were written successfully.
    sim::writeFileAtomically(folder / kReportIndex, html);
}

}  // namespace app
