// The numeric options of the program's commands, checked as the numbers a user types are
// (numbers.h): a value that is no number ("nan", "inf", "abc") or out of its range is refused
// before anything is done, the message naming the option and the range in plain figures.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "numbers.h"

namespace app {

// The ranges the commands share. A frame longer than a minute, or a telemetry rate above a
// thousand samples a second, is no longer a flight the host follows (a sample is taken at most
// once a frame anyway); a run of more than about 30 years leaves the range of dates the
// simulation keeps to the millisecond.
inline constexpr NumberRange kFrameLengthRange{0.0, false, 60.0, "s"};
inline constexpr NumberRange kSimulationTimeRange{0.0, true, 1e9, "s"};
inline constexpr NumberRange kTelemetryRateRange{0.0, false, 1000.0, "Hz"};
inline constexpr NumberRange kTargetApoapsisRange{0.0, false, 1e6, "km"};
inline constexpr NumberRange kTargetHeadingRange{-360.0, true, 360.0, "deg"};
inline constexpr NumberRange kPayloadMassRange{0.0, true, 1e6, "kg"};

// Validators of an option's text; CLI11 names the option before the message.
CLI::Validator numberIn(const NumberRange& range, std::string what);
CLI::Validator wholeNumberIn(std::int64_t low, std::int64_t high, std::string what);

}  // namespace app
