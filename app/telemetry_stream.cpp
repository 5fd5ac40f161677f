/*
 * Writes CSV telemetry through one output file: the header is flushed on construction, a row is
 * appended per sample, flushes come at most once a wall-clock second, then commit.
 */
#include "telemetry_stream.h"

#include "telemetry_csv.h"

namespace app {

namespace {

constexpr auto kFlushInterval = std::chrono::seconds(1);  // of wall time

}  // namespace

TelemetryStream::TelemetryStream(sim::OutputFile out)
    : out_(std::move(out)), lastFlush_(std::chrono::steady_clock::now()) {
    out_.write(telemetryCsvHeader());
    // A reader of a pipe sees the columns before any row.
    out_.flush();
}

void TelemetryStream::write(const TelemetrySample& sample) {
    out_.write(telemetryCsvRow(sample));
}

void TelemetryStream::flushIfDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ < kFlushInterval) return;
    out_.flush();
    lastFlush_ = now;
}

void TelemetryStream::commit() {
    out_.commit();
}

}  // namespace app
