// Telemetry written as the flight goes, to a file, a pipe or standard output: the header at
// once, a row per sample, and what was written flushed at least once a second of wall time, so
// a reader of a pipe follows the flight and an interrupted run keeps what it recorded. One
// stream per CSV output; each may follow its own vessel's samples.
#pragma once

#include <chrono>

#include "files/output_file.h"
#include "telemetry.h"

namespace app {

class TelemetryStream {
  public:
    explicit TelemetryStream(sim::OutputFile out);  // writes the header

    void write(const TelemetrySample& sample);
    // Flushes when a second of wall time has passed since the last flush: after every frame.
    void flushIfDue();
    // The whole telemetry reaches its place (a file is put there whole).
    void commit();

  private:
    sim::OutputFile out_;
    std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace app
