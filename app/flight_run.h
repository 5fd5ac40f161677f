// One run of `arvex-sim run`: the outputs checked and opened, the scenario loaded into the host,
// the script played, frames flown until a stop condition (a stop signal among them), events
// logged, telemetry recorded and streamed, the outputs written.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console_log.h"
#include "flight_events.h"
#include "flight_summary.h"
#include "files/output_file.h"
#include "report.h"
#include "report_folder.h"
#include "run_options.h"
#include "script_host.h"
#include "script_player.h"
#include "telemetry.h"
#include "telemetry_stream.h"
#include "tracked_vessel.h"

namespace app {

inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunIncomplete = 2;  // ended before its --until event or its script

class FlightRun : public ScriptHost {
  public:
    // Reads the script, opens every output (an error names its option), loads the scenario;
    // throws sim::Error. The current folder must be the runtime tree.
    FlightRun(const RunOptions& options, ConsoleLog& log);

    // Flies and writes the outputs; returns the exit status (128 + the signal's number when a
    // stop signal ended the flight). Throws sim::Error for an action or an output that fails.
    int run();

    // Only the flying part of run(): no outputs, no summary printed.
    void fly();
    // What the flight achieved so far.
    FlightSummary summary() const { return summarise(); }

    // ScriptHost
    sim::Simulation& simulation() override { return simulation_; }
    void saveScenario(const std::string& file) override;
    void writeState(const std::string& file) override;
    void snapshot(int display, const std::string& name) override;
    void setTimeAcceleration(double warp) override;
    void stop() override { stopRequested_ = true; }

  private:
    bool finished(std::int64_t frames) const;
    double nextStep() const;
    void betweenFrames();
    void removeOtherFreeVessels();
    void showProgress();
    void handle(const FlightEvent& event);
    void noteTargets(const GuidanceReadout& guidance);
    std::string cutoffReason() const;
    std::vector<std::string> snapshotOpenDisplays(std::string_view moment,
                                                  const std::string& label);
    void openOutputs();
    std::filesystem::path outputPath(const std::string& name) const;
    std::filesystem::path placeOf(const std::filesystem::path& path) const;
    void remember(const std::filesystem::path& file, const std::string& label);
    void record();
    void writeOutputs();
    FlightSummary summarise() const;
    const std::string& trackedName() const;
    const sim::HostVessel* tracked() const;
    const std::vector<const sim::HostVessel*>& followedNow();
    int verdict() const;

    const RunOptions& options_;
    ConsoleLog& log_;
    sim::Simulation simulation_;
    // The followed vessels; the first is the log's, the summary's and the guidance's.
    std::vector<TrackedVessel> followed_;
    std::unique_ptr<FlightWatcher> watcher_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<FlightRecorder> recorder_;
    std::vector<const sim::HostVessel*> followedNow_;  // kept between frames

    std::optional<ReportFolder> report_;
    std::vector<TelemetryStream> telemetry_;  // --csv, the report's telemetry.csv
    std::optional<sim::OutputFile> stateOutput_;
    std::optional<sim::OutputFile> saveOutput_;

    std::vector<LoggedEvent> events_;
    std::optional<double> liftoffTime_;            // [s]
    std::optional<double> targetApoapsis_;         // [m]
    std::optional<double> targetInclination_;      // [deg]
    std::optional<GuidanceState> guidanceBefore_;  // at the end of the previous frame
    std::string cutoff_;
    bool autopilotEngaged_ = false;  // at some time during the run
    bool stopRequested_ = false;
    bool untilReached_ = false;
    int interruptedBy_ = 0;  // the stop signal that ended the flight

    std::vector<ReportFile> reportFiles_;  // files in the report folder, for its index
    std::vector<ReportFile> snapshots_;
};

}  // namespace app
