#include "telemetry_csv.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {

std::string field(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", *value);
    return text;
}

}  // namespace

std::string telemetryCsvHeader() {
    std::string out;
    for (const TelemetryColumn& column : telemetryColumns()) {
        out += (out.empty() ? "" : ",") + std::string(column.header);
    }
    return out + '\n';
}

std::string telemetryCsvRow(const TelemetrySample& sample) {
    const auto& columns = telemetryColumns();
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out += (i ? "," : "") + field(columns[i].value(sample));
    }
    return out + '\n';
}

std::string telemetryCsv(const std::vector<TelemetrySample>& samples) {
    std::string out = telemetryCsvHeader();
    for (const TelemetrySample& sample : samples) out += telemetryCsvRow(sample);
    return out;
}

}  // namespace app
