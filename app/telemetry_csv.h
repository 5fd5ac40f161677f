// Telemetry as CSV: a header line naming each column with its unit, then one line per sample:
// the vessel's name first, then the figures. Empty fields where a value does not exist (no
// mission time before lift-off, no guidance on a vessel without a flight computer).
#pragma once

#include <string>
#include <vector>

#include "telemetry.h"

namespace app {

std::string telemetryCsvHeader();                            // with its line end
std::string telemetryCsvRow(const TelemetrySample& sample);  // with its line end
std::string telemetryCsv(const std::vector<TelemetrySample>& samples);

}  // namespace app
