// One flight of a sweep or a dispersion run, and what it achieved. Results travel as CSV rows:
// from the worker that flew them to the parent, into a shard's result file, and back for a merge.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flight_setup.h"

namespace app {

struct BatchCase {
    int index = 0;              // in the whole batch, from 0
    std::string scenario;       // as named
    double apoapsisKm = 250.0;  // target [km]
    double heading = 90.0;      // target [deg]
    int guidanceMode = 0;       // kGuidanceProgrammed or kGuidanceClosedLoop
    std::optional<double> payloadKg;
    int draw = -1;  // the dispersion draw, or -1 for none
    VehicleDispersion dispersion;
};

inline constexpr double kApsisTolerance = 2.0;            // pass: within this of the target [km]
inline constexpr double kInclinationTolerance = 0.1;      // pass: within this of the estimate [deg]
inline constexpr double kLowestLastingPeriapsis = 150.0;  // an orbit that lasts [km]

struct CaseResult {
    BatchCase flight;
    std::string error;  // why the flight could not be flown; empty when it was
    double apoapsisKm = 0.0;
    double periapsisKm = 0.0;
    double inclination = 0.0;        // [deg]
    double targetInclination = 0.0;  // the guidance's estimate at lift-off [deg]
    std::string cutoff;              // why the circularisation ended, or what the flight did
    double propellantKg = 0.0;       // left on the vessel at the end
    double propellantShare = 0.0;    // of its tanks' capacity [%]
    double maxQ = 0.0;               // [kPa]
    double maxAcceleration = 0.0;    // [m/s^2]

    bool flown() const { return error.empty(); }
    bool reachedOrbit() const { return flown() && periapsisKm >= kLowestLastingPeriapsis; }
    bool passed() const;
};

// The result file: comment lines "# key=value" (what batch it belongs to), a header, one row per
// case.
struct ResultFile {
    std::string kind;                                        // "sweep" or "dispersions"
    int total = 0;                                           // cases in the whole batch
    std::vector<std::pair<std::string, std::string>> notes;  // more "# key=value" lines
    std::vector<CaseResult> results;
};

std::string resultRow(const CaseResult& result);
// Throws sim::Error naming `where` for a row that does not read.
CaseResult readResultRow(const std::string& line, const std::string& where);
std::string resultFileText(const ResultFile& file);
// Throws sim::Error naming the file and line of a row that does not read.
ResultFile readResultFile(const std::string& text, const std::string& fileName);

}  // namespace app
