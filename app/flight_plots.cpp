/*
 * Turns a flight's recorded telemetry samples and its summary into the report's plots. A
 * FlightPlotter is built once per call of flightPlots: it groups the samples by vessel name in
 * order of first appearance, keeps the summary's vessel as its own series, and collects the
 * milestone events. The panel functions then ask it for time plots with milestone markers, for
 * series over mission time, or for per-vessel paths. It keeps pointers into the samples and the
 * summary, so both must outlive it, which flightPlots ensures by using it only within its own
 * call. Path plots are made only when the summary's vessel moved.
 */
#include "flight_plots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flight_computer.h"  // kApsisDatumRadius
#include "physics/earth.h"
#include "text_format.h"
#include "units.h"

namespace app {

namespace {

// Marks a missing value: a sample with no guidance readout, or a break in a ground track, so the
// plot shows a gap there.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A vessel that went less far than this (a vehicle left on its pad) has no path to plot.
constexpr double kShortestPath = 10.0;  // [m]

constexpr const char* kBlue = "#1f77b4";
constexpr const char* kOrange = "#ff7f0e";
constexpr const char* kGreen = "#2ca02c";
constexpr const char* kRed = "#d62728";
constexpr const char* kPurple = "#9467bd";
constexpr const char* kBrown = "#8c564b";
constexpr const char* kPink = "#e377c2";
constexpr const char* kCyan = "#17becf";
constexpr const char* kTarget = "#555";
// Path series take these in turn by vessel index and wrap after eight, so the ninth vessel is blue
// again.
constexpr const char* kPathColours[] = {kBlue,   kOrange, kGreen, kRed,
                                        kPurple, kBrown,  kPink,  kCyan};

using Reading = double (*)(const TelemetrySample&);

double km(double metres) {
    return metres / kMetresPerKilometre;
}

// Reads one field of the sample's guidance readout through the member pointer. A sample recorded
// without guidance gives NaN, so the series shows a gap rather than a false zero.
double guidance(const TelemetrySample& s, double GuidanceReadout::*field) {
    return s.guidance ? (*s.guidance).*field : kNone;
}

// What the plots of one flight share: the time axis and the moments marked on it.
class FlightPlotter {
  public:
    // Keeps pointers to the summary's milestone events rather than copies, so the summary must
    // stay alive as long as the plotter.
    FlightPlotter(const std::vector<TelemetrySample>& samples, const FlightSummary& summary)
        : summary_(summary) {
        for (const LoggedEvent& e : summary.events) {
            if (isMilestone(e.event.name)) milestones_.push_back(&e);
        }
        // Groups samples by name with a linear search, so each vessel's list keeps recording order
        // and vessels are ordered by their first sample. samples_ gets only the summary vessel's
        // samples, and that vessel need not be the first group.
        for (const TelemetrySample& s : samples) {
            auto vessel = std::find_if(vessels_.begin(), vessels_.end(),
                                       [&](const auto& v) { return v.front()->name == s.name; });
            if (vessel == vessels_.end()) {
                // A new list gets its first sample straight away, so front() in the search and in
                // pathPlot always has an element.
                vessels_.emplace_back();
                vessel = vessels_.end() - 1;
            }
            vessel->push_back(&s);
            if (s.name == summary.vessel) samples_.push_back(&s);
        }
    }

    // The first followed vessel's samples.
    const std::vector<const TelemetrySample*>& samples() const { return samples_; }

    // Mission time where the lift-off is known, else simulation time.
    double timeOf(double simulationTime) const {
        // For example, with lift-off at 120 s of simulation time, a sample at 150 s is plotted at
        // 30 s. Samples before lift-off get negative times.
        return summary_.liftoffTime ? simulationTime - *summary_.liftoffTime : simulationTime;
    }

    Plot timePlot(std::string id, std::string title, std::string yLabel) const {
        Plot plot;
        plot.id = std::move(id);
        plot.title = std::move(title);
        // The label uses the same lift-off test as timeOf, so it always names the time that is
        // actually plotted.
        plot.x.label = summary_.liftoffTime ? "mission time [s]" : "simulation time [s]";
        plot.y.label = std::move(yLabel);
        // Every milestone becomes a vertical marker at its mission time, on every time plot.
        for (const LoggedEvent* e : milestones_) {
            plot.markers.push_back({timeOf(e->event.time), std::string(e->event.name)});
        }
        return plot;
    }

    PlotSeries overTime(std::string name, const char* colour, Reading value,
                        YAxis axis = YAxis::kLeft, bool dashed = false) const {
        // Only the summary's vessel is plotted over time; the other vessels appear only in path
        // plots.
        PlotSeries series{std::move(name), colour, {}, axis, dashed};
        for (const TelemetrySample* s : samples_) {
            series.points.emplace_back(timeOf(s->time), value(*s));
        }
        return series;
    }

    // The path of every followed vessel through (x, y), the first one's milestones marked on it
    // where it passes them.
    Plot pathPlot(std::string id, std::string title, Reading x, Reading y) const {
        Plot plot;
        plot.id = std::move(id);
        plot.title = std::move(title);
        for (std::size_t i = 0; i < vessels_.size(); ++i) {
            PlotSeries path{vessels_[i].front()->name,
                            kPathColours[i % std::size(kPathColours)],
                            {},
                            YAxis::kLeft,
                            false};
            for (const TelemetrySample* s : vessels_[i]) path.points.emplace_back(x(*s), y(*s));
            plot.series.push_back(std::move(path));
        }
        for (const LoggedEvent* e : milestones_) {
            // A milestone later than the last recorded sample gets no spot, because sampleAt finds
            // nothing.
            if (const TelemetrySample* s = sampleAt(e->event.time)) {
                plot.spots.push_back({x(*s), y(*s), std::string(e->event.name)});
            }
        }
        return plot;
    }

  private:
    // The first vessel's first sample at or after `time`, if the recording reaches it.
    const TelemetrySample* sampleAt(double time) const {
        // The binary search relies on samples_ being in non-decreasing time order, which recording
        // order gives.
        const auto it =
            std::lower_bound(samples_.begin(), samples_.end(), time,
                             [](const TelemetrySample* s, double t) { return s->time < t; });
        return it == samples_.end() ? nullptr : *it;
    }

    const FlightSummary& summary_;
    std::vector<const LoggedEvent*> milestones_;
    std::vector<const TelemetrySample*> samples_;               // of the first vessel
    std::vector<std::vector<const TelemetrySample*>> vessels_;  // each vessel's, as first recorded
};

// The periapsis lies deep inside the Earth until late in the ascent: the plot shows the range
// from the ground up.
Plot altitudePlot(const FlightPlotter& p, const FlightSummary& summary) {
    Plot plot = p.timePlot("altitude", "Altitude and apsides", "altitude [km]");
    // A series that goes below zero, such as an early periapsis, is cut off at the bottom of the
    // plot.
    plot.y.min = 0.0;
    plot.series = {
        p.overTime("altitude", kBlue,
                   [](const TelemetrySample& s) { return km(s.vessel.altitude); }),
        p.overTime("apoapsis", kGreen,
                   [](const TelemetrySample& s) { return km(s.vessel.apoapsisAltitude); }),
        p.overTime("periapsis", kRed,
                   [](const TelemetrySample& s) { return km(s.vessel.periapsisAltitude); })};
    // The target line appears only when the summary knows a target apoapsis.
    if (summary.targetApoapsis) {
        plot.levels.push_back({km(*summary.targetApoapsis),
                               format("target %.0f km", km(*summary.targetApoapsis)), kTarget});
    }
    return plot;
}

Plot speedPlot(const FlightPlotter& p, const FlightSummary& summary) {
    Plot plot = p.timePlot("speed", "Speed", "speed [m/s]");
    plot.y.min = 0.0;
    plot.series = {
        p.overTime("inertial", kBlue, [](const TelemetrySample& s) { return s.vessel.speed; }),
        p.overTime("air", kOrange, [](const TelemetrySample& s) { return s.vessel.airspeed; })};
    if (summary.targetApoapsis) {
        // The speed a circular orbit at the target altitude asks for.
        const double circular =
            std::sqrt(sim::physics::earth::kGM / (kApsisDatumRadius + *summary.targetApoapsis));
        plot.levels.push_back(
            {circular,
             format("circular at %.0f km: %.0f m/s", km(*summary.targetApoapsis), circular),
             kTarget});
    }
    return plot;
}

Plot throttlePlot(const FlightPlotter& p) {
    Plot plot = p.timePlot("throttle", "Throttle and acceleration limiter", "throttle [0-1]");
    plot.y.min = 0.0;
    plot.y.max = 1.0;
    // The acceleration series go on a second, right-hand axis that starts at zero and has no fixed
    // top, because their range differs from the 0–1 throttle.
    plot.y2 = PlotAxis{"acceleration [m/s²]", 0.0, std::nullopt};
    plot.series = {
        p.overTime("throttle", kPurple, [](const TelemetrySample& s) { return s.vessel.throttle; }),
        p.overTime(
            "limiter's acceleration", kBrown,
            [](const TelemetrySample& s) {
                return guidance(s, &GuidanceReadout::limiterAcceleration);
            },
            YAxis::kRight),
        p.overTime(
            "limit", kTarget,
            [](const TelemetrySample& s) { return guidance(s, &GuidanceReadout::accelLimit); },
            YAxis::kRight, true)};
    return plot;
}

Plot dynamicPressurePlot(const FlightPlotter& p, const FlightSummary& summary) {
    Plot plot = p.timePlot("dynamic-pressure", "Dynamic pressure", "dynamic pressure [kPa]");
    plot.y.min = 0.0;
    plot.series = {p.overTime("q", kPink, [](const TelemetrySample& s) {
        return s.vessel.dynamicPressure / kPascalsPerKilopascal;
    })};
    const Extreme& maxQ = summary.maxDynamicPressure;
    // A maximum of zero or less means no positive dynamic pressure was recorded, and then no spot
    // is drawn.
    if (maxQ.value > 0.0) {
        const double kPa = maxQ.value / kPascalsPerKilopascal;
        // The spot uses the recorded maximum's own time and value, scaled to kPa like the series.
        plot.spots.push_back({p.timeOf(maxQ.time), kPa, format("max q %.1f kPa", kPa)});
    }
    return plot;
}

Plot pitchPlot(const FlightPlotter& p) {
    Plot plot = p.timePlot("pitch", "Pitch and guidance setpoint", "angle above the horizon [deg]");
    plot.series = {
        p.overTime("pitch", kBlue, [](const TelemetrySample& s) { return s.vessel.pitch; }),
        p.overTime(
            "setpoint", kOrange,
            [](const TelemetrySample& s) { return guidance(s, &GuidanceReadout::pitchSetpoint); },
            YAxis::kLeft, true),
        p.overTime("flight path", kGreen,
                   [](const TelemetrySample& s) { return s.vessel.flightPathAngle; })};
    return plot;
}

Plot massPlot(const FlightPlotter& p) {
    Plot plot = p.timePlot("mass", "Mass", "mass [t]");
    plot.y.min = 0.0;
    plot.series = {
        p.overTime("total", kBlue,
                   [](const TelemetrySample& s) { return s.vessel.mass / kKilogramsPerTonne; }),
        p.overTime("propellant", kCyan, [](const TelemetrySample& s) {
            return s.vessel.propellant / kKilogramsPerTonne;
        })};
    return plot;
}

Plot trajectoryPlot(const FlightPlotter& p) {
    Plot plot = p.pathPlot(
        "trajectory", "Altitude over downrange distance",
        [](const TelemetrySample& s) { return km(s.downrange); },
        [](const TelemetrySample& s) { return km(s.vessel.altitude); });
    // pathPlot sets no axis labels, so each path plot names its own.
    plot.x.label = "downrange distance [km]";
    plot.y.label = "altitude [km]";
    plot.y.min = 0.0;
    return plot;
}

// Longitudes across the date line break the line instead of crossing the picture.
Plot groundTrackPlot(const FlightPlotter& p) {
    Plot plot = p.pathPlot(
        "ground-track", "Ground track", [](const TelemetrySample& s) { return s.vessel.longitude; },
        [](const TelemetrySample& s) { return s.vessel.latitude; });
    plot.x.label = "longitude [deg]";
    plot.y.label = "latitude [deg]";
    // Degrees of longitude and latitude share one scale, so the map is not stretched.
    plot.sameScale = true;
    for (PlotSeries& path : plot.series) {
        auto& points = path.points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // A jump of more than 180 degrees between neighbours is taken as crossing ±180 rather
            // than a real move: going from 179 to −179 gives a difference of 358.
            if (std::abs(points[i].first - points[i - 1].first) > 180.0) {
                // The NaN point breaks the line. The extra ++i steps past it, so the next
                // comparison is again between two real points.
                points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), {kNone, kNone});
                ++i;
            }
        }
    }
    return plot;
}

}  // namespace

FlightPlots flightPlots(const std::vector<TelemetrySample>& samples, const FlightSummary& summary) {
    const FlightPlotter p(samples, summary);
    FlightPlots plots;
    // The six dashboard panels are always made, in this order, even when there are no samples.
    plots.dashboard = {{"altitude.svg", altitudePlot(p, summary)},
                       {"speed.svg", speedPlot(p, summary)},
                       {"throttle.svg", throttlePlot(p)},
                       {"dynamic-pressure.svg", dynamicPressurePlot(p, summary)},
                       {"pitch.svg", pitchPlot(p)},
                       {"mass.svg", massPlot(p)}};
    const auto& own = p.samples();
    // The vessel counts as moved if any sample is more than 10 m downrange, or more than 10 m
    // above or below its first sample's altitude. With no samples any_of returns false without
    // ever reading front().
    const bool moved = std::any_of(own.begin(), own.end(), [&](const TelemetrySample* s) {
        return s->downrange > kShortestPath ||
               std::abs(s->vessel.altitude - own.front()->vessel.altitude) > kShortestPath;
    });
    if (moved) {
        plots.path = {{"trajectory.svg", trajectoryPlot(p)},
                      {"ground-track.svg", groundTrackPlot(p)}};
    }
    return plots;
}

}  // namespace app
