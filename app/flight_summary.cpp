/*
 * Turns a FlightSummary into the text block printed at the end of a run. It starts with a header
 * and the interruption, if any. Then comes either a note on a missing vessel, or targets against
 * results, state, propellant, extremes, released payloads and, when asked, the event times.
 * Moments read as mission time once lift-off is known, else as simulation time.
 */
#include "flight_summary.h"

#include <cmath>

#include "text_format.h"
#include "units.h"

namespace app {

namespace {

constexpr double kStandardGravity = 9.80665;  // [m/s^2]

std::string kilometres(double metres) {
    // isfinite is false for both infinity and NaN, and both print as "none (open orbit)".
    return std::isfinite(metres) ? format("%.1f km", metres / kMetresPerKilometre)
                                 : "none (open orbit)";
}

std::string targetLine(const char* what, std::optional<double> target, double achieved,
                       bool inKilometres) {
    const auto show = [&](double v) {
        return inKilometres ? kilometres(v) : format("%.2f deg", v);
    };
    // An absent target prints "-"; the fixed column widths keep the three target lines aligned.
    return format("  %-12s target %-12s achieved %s\n", what, target ? show(*target).c_str() : "-",
                  show(achieved).c_str());
}

}  // namespace

std::string formatMoment(double time, std::optional<double> missionTime) {
    return missionTime ? format("T+%7.1f s", *missionTime) : format("t =%7.1f s", time);
}

std::string summaryText(const FlightSummary& s, EventTimes times) {
    std::string out = format("Summary of %s at t = %.1f s\n", s.vessel.c_str(), s.endTime);
    if (!s.interruption.empty()) {
        // Mission time at the end exists only when lift-off was seen; otherwise the moment reads
        // as simulation time.
        const std::optional<double> met =
            s.liftoffTime ? std::optional(s.endTime - *s.liftoffTime) : std::nullopt;
        out += "  interrupted  by " + s.interruption + " at " + formatMoment(s.endTime, met) + "\n";
    }
    // Returns early with nothing more to show, telling a vessel that vanished apart from a name
    // that never flew.
    if (!s.vesselPresent) {
        return out + (s.vesselAppeared ? "  the vessel no longer exists\n"
                                       : "  no vessel of this name took part in the run\n");
    }
    const VesselReadout& f = s.final;
    // This needs guidance read at the end, so a non-core vessel always shows the target lines.
    if (s.guidance && !s.autopilotEngaged) {
        // Nothing was aimed at, so there is nothing achieved to show.
        out += "  autopilot    never engaged: no ascent flown, no targets set\n";
    } else {
        out += targetLine("apoapsis", s.targetApoapsis, f.apoapsisAltitude, true);
        out += targetLine("periapsis", s.targetApoapsis, f.periapsisAltitude, true);
        out += targetLine("inclination", s.targetInclination, f.inclination, false);
    }
    if (!s.cutoff.empty()) out += "  cut-off      " + s.cutoff + "\n";
    out += format("  status       %s, altitude %s, speed %.0f m/s, mass %.0f kg\n",
                  f.landed ? "landed" : "flying", kilometres(f.altitude).c_str(), f.speed, f.mass);
    const double share =
        s.propellantCapacity > 0.0 ? 100.0 * f.propellant / s.propellantCapacity : 0.0;
    out += format("  propellant   %.0f kg left (%.1f %% of the tanks still on board)\n",
                  f.propellant, share);
    if (s.guidance && s.guidance->boosterPropellant > 0.0) {
        out +=
            format("               of it %.0f kg in the boosters\n", s.guidance->boosterPropellant);
    }
    const auto moment = [&](double time) {
        return formatMoment(time,
                            s.liftoffTime ? std::optional(time - *s.liftoffTime) : std::nullopt);
    };
    out += format("  max q        %.2f kPa at %s\n",
                  s.maxDynamicPressure.value / kPascalsPerKilopascal,
                  moment(s.maxDynamicPressure.time).c_str());
    out +=
        format("  max accel    %.1f m/s^2 (%.2f g) at %s\n", s.maxAcceleration.value,
               s.maxAcceleration.value / kStandardGravity, moment(s.maxAcceleration.time).c_str());
    for (const ReleasedPayload& p : s.payloads) {
        out += format("  payload      %s: apoapsis %s, periapsis %s, inclination %.2f deg\n",
                      p.name.c_str(), kilometres(p.state.apoapsisAltitude).c_str(),
                      kilometres(p.state.periapsisAltitude).c_str(), p.state.inclination);
    }
    // With kLeftOut the report's table shows the times, so they are not repeated here.
    if (times == EventTimes::kListed && !s.events.empty()) {
        out += "  events\n";
        for (const LoggedEvent& e : s.events) {
            out += format("    %-22s %s\n", std::string(e.event.name).c_str(),
                          formatMoment(e.event.time, e.missionTime).c_str());
        }
    }
    return out;
}

}  // namespace app
