// The report's plots of a flight, on mission time: a dashboard of six panels (altitude and
// apsides with the target, speed, throttle with the acceleration limiter, dynamic pressure, pitch
// against the guidance's setpoint, mass), the altitude over the downrange distance and the ground
// track, with the ascent's milestones marked.
#pragma once

#include <string>
#include <vector>

#include "flight_summary.h"
#include "svg_plot.h"
#include "telemetry.h"

namespace app {

struct NamedPlot {
    std::string file;  // "altitude.svg"
    Plot plot;
};

struct FlightPlots {
    std::vector<NamedPlot> dashboard;  // against time
    std::vector<NamedPlot> path;       // where the vessel went; none if it stayed in its place
};

FlightPlots flightPlots(const std::vector<TelemetrySample>& samples, const FlightSummary& summary);

}  // namespace app
