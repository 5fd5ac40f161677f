/*
 * Writes telemetry samples as CSV. The header holds "vessel" followed by every column's header.
 * Each row holds the vessel's name and each column's value, in telemetryColumns order.
 */
#include "telemetry_csv.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {

std::string field(std::optional<double> value) {
    // An absent or non-finite value gives an empty field. Otherwise up to 10 significant digits
    // are kept: 6371000.123456 becomes 6371000.123.
    if (!value || !std::isfinite(*value)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", *value);
    return text;
}

// A vessel's name as one field: quoted where it holds a comma or a quote (RFC 4180).
std::string textField(const std::string& text) {
    // A name is quoted only when it needs to be, and an inner quote is doubled: a"b becomes
    // "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

std::string telemetryCsvHeader() {
    std::string out = "vessel";
    for (const TelemetryColumn& column : telemetryColumns())
        out += "," + std::string(column.header);
    return out + '\n';
}

std::string telemetryCsvRow(const TelemetrySample& sample) {
    const auto& columns = telemetryColumns();
    std::string out = textField(sample.name);
    for (const TelemetryColumn& column : columns) out += "," + field(column.value(sample));
    return out + '\n';
}

std::string telemetryCsv(const std::vector<TelemetrySample>& samples) {
    std::string out = telemetryCsvHeader();
    for (const TelemetrySample& sample : samples) out += telemetryCsvRow(sample);
    return out;
}

}  // namespace app
