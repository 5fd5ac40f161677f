/*
 * Drives one command-line run of the simulation. A FlightRun loads the scenario, steps it frame by
 * frame and records telemetry of the followed vessels. It also turns watcher events into logged
 * events, plays a script's due actions, and at the end writes the requested outputs, the report
 * and an exit status. The constructor opens every output before loading the scenario, then builds
 * the recorder and the watcher around the followed vessels. run() calls fly(), writeOutputs() and
 * summarise() in that order. The first followed vessel is the tracked one throughout, and
 * guidanceBefore_ holds its guidance state from the previous frame for the cut-off reason.
 */
#include "flight_run.h"

#include <algorithm>
#include <cstdio>

#include "files/output_file.h"
#include "files/text.h"
#include "flight_computer.h"
#include "runtime/error.h"
#include "state_dump.h"
#include "stop_signals.h"
#include "text_format.h"
#include "ui/mfd_service.h"
#include "units.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Frames meant to end exactly at --runtime count as having reached it.
constexpr double kTimeTolerance = 1e-6;  // [s]

// "booster separation" → "booster-separation".
std::string slug(std::string_view text) {
    std::string out;
    // Spaces and both kinds of slash become hyphens, so a name cannot add folder levels to a path.
    // Every other character passes through unchanged.
    for (char c : text) out += (c == ' ' || c == '/' || c == '\\') ? '-' : c;
    return out;
}

// The vessels named by --vessel, else the focus vessel (else the first one).
std::vector<std::string> followedVessels(const sim::Simulation& simulation,
                                         const std::vector<std::string>& wanted) {
    // Names given with --vessel are used as given, even if no such vessel exists yet.
    if (!wanted.empty()) return wanted;
    if (const sim::HostVessel* focus = simulation.focus()) return {focus->name};
    const auto vessels = simulation.vessels();
    // With no vessels at all, the list holds one empty name, so callers can always take front().
    return {vessels.empty() ? std::string() : vessels.front()->name};
}

// An output's folder is made on demand, as a user naming "out/flight.csv" expects.
fs::path prepared(const fs::path& path) {
    std::error_code ec;
    // A bare file name has no parent and needs no folder, and folders that already exist are not
    // an error.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec)
        throw sim::Error(
            sim::systemError(path.parent_path(), "cannot make the folder", ec.value()));
    return path;
}

// What `make` returns; its error is prefixed with the option that named the output.
template <typename Make>
auto forOption(const char* option, Make make) {
    try {
        // Only sim::Error is rewrapped, becoming for example "--csv: " followed by the original
        // message. Other exceptions pass through unchanged.
        return make();
    } catch (const sim::Error& e) {
        throw sim::Error(std::string(option) + ": " + e.what());
    }
}

std::string describeTrigger(const ScriptTrigger& trigger) {
    // Gives "at 30 s", or "after <event> + 5 s". Without `at`, `after` is dereferenced, so every
    // trigger must carry one of the two.
    if (trigger.at) return format("at %g s", *trigger.at);
    std::string text = "after " + std::string(trigger.after->name);
    return trigger.delay > 0.0 ? text + format(" + %g s", trigger.delay) : text;
}

}  // namespace

namespace {

sim::SimulationOptions hostOptions() {
    sim::SimulationOptions options;
    options.warningSink = [](const std::string& message) {
        // Flushing stdout first keeps a warning after the log lines printed before it when both
        // streams share a terminal.
        std::fflush(stdout);  // after the log lines it follows
        std::fprintf(stderr, "arvex-sim: warning: %s\n", message.c_str());
    };
    return options;
}

}  // namespace

FlightRun::FlightRun(const RunOptions& options, ConsoleLog& log)
    : options_(options), log_(log), simulation_(options.tree, hostOptions()) {
    if (!options.script.empty()) {
        // The script is read first, so a script that cannot be read fails the run before any
        // output is opened or the scenario is loaded.
        player_ = std::make_unique<ScriptPlayer>(readScript(options.script, options.scriptName));
    }
    // Before the scenario, which may take long to load: a path that cannot be written is an
    // error before anything else is done.
    openOutputs();
    // With a payload mass set, the scenario is loaded from its text with the payloads removed, and
    // the scenario's path is still passed as its name.
    if (options.setup.payloadMass) {
        simulation_.loadScenarioText(scenarioWithoutPayloads(options.scenario),
                                     options.scenario.string());
    } else {
        simulation_.loadScenario(options.scenario);
    }
    // followedVessels always yields at least one name, so followed_.front() is valid from here on.
    // A name may be empty, or may name a vessel that does not exist yet.
    for (const std::string& name : followedVessels(simulation_, options.vessels))
        followed_.emplace_back(simulation_, name);
    std::vector<std::string> names;
    for (const TrackedVessel& vessel : followed_) names.push_back(vessel.name());
    recorder_ = std::make_unique<FlightRecorder>(options.csvRate, std::move(names));
    followedNow_.resize(followed_.size());
    // The flight setup applies only to the first followed vessel, and only if it exists at load
    // time.
    if (sim::HostVessel* vessel = followed_.front().find())
        applyFlightSetup(*vessel, options.setup);
    // The watcher reports events of the first followed vessel only.
    watcher_ = std::make_unique<FlightWatcher>(simulation_, trackedName());
    const sim::HostVessel* vessel = tracked();
    const auto guidance = vessel != nullptr ? readGuidance(*vessel) : std::nullopt;
    if (guidance) guidanceBefore_ = *guidance;
    autopilotEngaged_ = guidance && guidance->autopilotEngaged;
    // A scenario saved in flight: the mission clock and the targets are the guidance's.
    if (guidance && guidance->phase > kPhaseIdle) {
        // For example, a simulation time of 500 s and a guidance mission time of 320 s put
        // lift-off at 180 s, as if the run had seen it happen.
        liftoffTime_ = simulation_.time() - guidance->missionTime;
        noteTargets(*guidance);
    }
}

const std::string& FlightRun::trackedName() const {
    return followed_.front().name();
}

const sim::HostVessel* FlightRun::tracked() const {
    const sim::HostVessel* vessel = followed_.front().find();
    // A vessel marked for deletion is treated as gone.
    return vessel != nullptr && !vessel->markedForDeletion() ? vessel : nullptr;
}

void FlightRun::openOutputs() {
    // The standard-output name writes to stdout. Any other path goes through placeOf, which moves
    // it into the report's building folder when there is a report, and its folder is created.
    const auto open = [this](const fs::path& path) {
        if (path == kStandardOutput) return sim::OutputFile::standardOutput("standard output");
        return sim::OutputFile(prepared(placeOf(path)));
    };
    // The report folder must be set up first, because placeOf, which open uses, depends on
    // report_.
    if (!options_.report.empty())
        report_.emplace(forOption("--report", [&] { return ReportFolder(options_.report); }));
    if (!options_.csv.empty())
        telemetry_.emplace_back(forOption("--csv", [&] { return open(options_.csv); }));
    // The report always gets its own telemetry copy in the folder being built, alongside any --csv
    // stream.
    if (report_) telemetry_.emplace_back(sim::OutputFile(report_->building() / "telemetry.csv"));
    if (!options_.state.empty())
        stateOutput_.emplace(forOption("--state", [&] { return open(options_.state); }));
    if (!options_.save.empty())
        saveOutput_.emplace(forOption("--save", [&] { return open(options_.save); }));
}

void FlightRun::record() {
    // The recorder returns how many samples this call added, possibly none. Only those newest
    // samples are written to each stream.
    const std::size_t taken = recorder_->record(simulation_.time(), followedNow(), liftoffTime_);
    const auto& samples = recorder_->samples();
    for (auto sample = samples.end() - static_cast<std::ptrdiff_t>(taken); sample != samples.end();
         ++sample) {
        for (TelemetryStream& stream : telemetry_) stream.write(*sample);
    }
    for (TelemetryStream& stream : telemetry_) stream.flushIfDue();
}

// The followed vessels as they are now, in their order.
const std::vector<const sim::HostVessel*>& FlightRun::followedNow() {
    // Refreshed on every call, because vessels appear and are deleted between frames. A missing or
    // deleting vessel leaves a null entry at its index.
    for (std::size_t i = 0; i < followed_.size(); ++i) {
        const sim::HostVessel* vessel = followed_[i].find();
        followedNow_[i] = vessel != nullptr && !vessel->markedForDeletion() ? vessel : nullptr;
    }
    return followedNow_;
}

int FlightRun::run() {
    fly();
    writeOutputs();
    // The summary line is logged only after all outputs have been written.
    log_.line(summaryText(summarise()));
    // An interrupted run ended as its user asked, whatever it had still to reach.
    return interruptedBy_ != 0 ? exitStatusAfter(interruptedBy_) : verdict();
}

void FlightRun::fly() {
    std::string following;
    for (const TrackedVessel& vessel : followed_) {
        const std::string& name = vessel.name();
        following += (following.empty() ? "" : ", ") + (name.empty() ? "none" : name);
        // A vessel that appears during the flight (a booster) is followed from then on.
        if (!name.empty() && vessel.find() == nullptr) following += " (once it appears)";
    }
    log_.line(options_.scenarioName + ": " + std::to_string(simulation_.vessels().size()) +
              " vessel(s), following " + following);
    // The initial state is recorded and events are handled once before the first step, so the
    // recording has a sample at the start time.
    record();
    betweenFrames();
    std::int64_t frames = 0;
    // Each frame steps, records, and then handles events and script actions, so anything the
    // script does takes effect from the next step on.
    while (!finished(frames)) {
        simulation_.step(nextStep());
        ++frames;
        record();
        betweenFrames();
        if (log_.progressDue()) showProgress();
    }
    // The signal is read again after the loop, because a signal may be what ended it.
    interruptedBy_ = StopSignals::received();
    const std::string ending = interruptedBy_ != 0
                                   ? std::string("Run interrupted by ") + signalName(interruptedBy_)
                                   : "Run ended";
    log_.line(format("%s at t = %.1f s after %lld frame(s)", ending.c_str(), simulation_.time(),
                     static_cast<long long>(frames)));
}

void FlightRun::showProgress() {
    const sim::HostVessel* vessel = tracked();
    if (vessel == nullptr) return;
    const std::optional<double> met =
        liftoffTime_ ? std::optional(simulation_.time() - *liftoffTime_) : std::nullopt;
    log_.progress(simulation_.time(), met, readVessel(*vessel),
                  guidanceBefore_ ? std::optional(guidanceBefore_->phase) : std::nullopt);
}

bool FlightRun::finished(std::int64_t frames) const {
    return stopRequested_ || untilReached_ || StopSignals::received() != 0 ||
           (options_.maxFrames && frames >= *options_.maxFrames) ||
           simulation_.time() >= options_.runtime - kTimeTolerance;
}

double FlightRun::nextStep() const {
    // For example, a 0.02 s step at 10× warp advances 0.2 s. With only 0.05 s left, the last frame
    // is shortened so it lands exactly on --runtime.
    const double step = options_.fixedStep * simulation_.timeAcceleration();
    const double remaining = options_.runtime - simulation_.time();
    return std::min(step, remaining);
}

void FlightRun::betweenFrames() {
    // Actions may cause events (a key separating the boosters), and events make actions due.
    for (;;) {
        // Events are handled first, and the loop repeats only while the player ran at least one
        // action, since those actions may have caused new events. A stop request ends it early.
        for (const FlightEvent& event : watcher_->update()) handle(event);
        if (player_ == nullptr || stopRequested_) break;
        if (player_->runDue(simulation_.time(), *this) == 0) break;
    }
    const sim::HostVessel* vessel = tracked();
    // Refreshed only after the frame's events are handled, so during handle() it still holds the
    // state from before the frame, which cutoffReason relies on.
    guidanceBefore_ = vessel != nullptr ? readGuidanceState(*vessel) : std::nullopt;
    if (options_.followedVesselOnly) removeOtherFreeVessels();
}

void FlightRun::removeOtherFreeVessels() {
    for (sim::HostVessel* other : simulation_.vessels()) {
        // Only the first followed vessel is kept by name. Vessels attached to another, and vessels
        // already being deleted, are also left alone.
        if (other->name == trackedName() || other->markedForDeletion() ||
            other->attachedTo() != nullptr)
            continue;
        simulation_.deleteVessel(*other);
    }
}

void FlightRun::noteTargets(const GuidanceReadout& guidance) {
    targetApoapsis_ = guidance.targetApoapsis;
    // The inclination stored is the guidance's estimated inclination.
    targetInclination_ = guidance.estimatedInclination;
}

// The guidance's own cut-off rule, applied to the orbit as the frame left it.
std::string FlightRun::cutoffReason() const {
    // Callers ensure that guidanceBefore_ and a tracked vessel exist. The phase tested is the one
    // from before the autopilot switched off.
    const GuidanceState& before = *guidanceBefore_;
    if (before.phase != kPhaseCircularisation) {
        return format("autopilot disengaged in phase %d", before.phase);
    }
    const VesselReadout seen = readVessel(*tracked());
    const double target = before.targetApoapsis;
    // In closed-loop mode the reason only reports the orbit against the target, without testing
    // the windows.
    if (before.guidanceMode == kGuidanceClosedLoop) {
        return format("orbit as large as the target %.1f km: apoapsis %.1f km, periapsis %.1f km",
                      target / kMetresPerKilometre, seen.apoapsisAltitude / kMetresPerKilometre,
                      seen.periapsisAltitude / kMetresPerKilometre);
    }
    // Otherwise the guidance's own cut-off test decides which condition was met, and the window is
    // printed in km.
    const double window = kApoapsisWindow / kMetresPerKilometre;
    switch (CircularisationCutoffMet(target, seen.apoapsisAltitude, seen.periapsisAltitude)) {
        case CircularisationCutoff::kPeriapsisReached:
            return format("periapsis %.1f km reached the target %.1f km less %g km",
                          seen.periapsisAltitude / kMetresPerKilometre,
                          target / kMetresPerKilometre, window);
        case CircularisationCutoff::kApoapsisPassed:
            return format("apoapsis %.1f km passed the target %.1f km plus %g km",
                          seen.apoapsisAltitude / kMetresPerKilometre, target / kMetresPerKilometre,
                          window);
        case CircularisationCutoff::kNone:
            break;
    }
    // Reached when the circularisation phase ended with neither cut-off condition holding.
    return format("autopilot disengaged in phase %d before either cut-off condition",
                  static_cast<int>(kPhaseCircularisation));
}

void FlightRun::handle(const FlightEvent& event) {
    const sim::HostVessel* vessel = tracked();
    // Only the first lift-off counts, so a run started mid-flight keeps the lift-off time derived
    // from the guidance.
    if (event.name == "liftoff" && !liftoffTime_) {
        liftoffTime_ = event.time;
        if (vessel != nullptr) {
            if (auto guidance = readGuidance(*vessel)) noteTargets(*guidance);
        }
    }
    if (event.name == "autopilot on") autopilotEngaged_ = true;
    if (event.name == "autopilot off" && guidanceBefore_ && vessel != nullptr) {
        // The reason is worked out from the previous frame's guidance state, because
        // guidanceBefore_ is refreshed only after the events.
        cutoff_ = cutoffReason();
    }
    LoggedEvent logged{event, std::nullopt, {}, {}};
    if (liftoffTime_) logged.missionTime = event.time - *liftoffTime_;
    // The event's first subject is read, so every event must have at least one. If that vessel is
    // gone, the tracked vessel's state is logged instead.
    const sim::HostVessel* concerned = simulation_.findVessel(event.subjects.front());
    if (concerned == nullptr || concerned->markedForDeletion()) concerned = vessel;
    if (concerned != nullptr) logged.state = readVessel(*concerned);
    if (isMilestone(event.name)) {
        logged.snapshots =
            snapshotOpenDisplays(event.name, formatMoment(event.time, logged.missionTime) + " " +
                                                 std::string(event.name));
    }
    log_.event(logged);
    events_.push_back(std::move(logged));
    // The player is told of the event, so actions triggered after it become due within the same
    // betweenFrames loop.
    if (player_ != nullptr) player_->eventHappened(event);
    // The --until name is resolved to its event type and matched on that type's name. The run then
    // finishes after this frame.
    if (!options_.until.empty() && findEventType(options_.until)->name == event.name) {
        untilReached_ = true;
    }
}

// The report's pictures of every open MFD at a key moment ("liftoff"), captioned `label`.
std::vector<std::string> FlightRun::snapshotOpenDisplays(std::string_view moment,
                                                         const std::string& label) {
    std::vector<std::string> taken;
    auto* mfds = simulation_.existingService<sim::ui::MfdService>();
    // With no report, or no MFD service, no pictures are taken.
    if (!report_ || mfds == nullptr) return taken;
    for (int id = 0; id < MAXMFD; ++id) {
        sim::ui::MfdDisplay& display = mfds->display(id);
        if (!display.isOpen()) continue;
        // Pictures are numbered by the report's picture count so far: the third picture, taken at
        // "booster separation", starts with "mfd/03-booster-separation-".
        const std::string path = format("mfd/%02zu-", snapshots_.size() + 1) + slug(moment) + "-" +
                                 slug(display.name()) + ".svg";
        // Redrawn first so the picture shows the current state. The file goes into the folder
        // being built.
        mfds->redraw(id);
        mfds->writeSvg(id, prepared(report_->building() / path));
        snapshots_.push_back({label + " (" + display.name() + " MFD)", path});
        taken.push_back(path);
    }
    return taken;
}

fs::path FlightRun::outputPath(const std::string& name) const {
    const fs::path path = name;
    if (path.is_absolute()) return path;
    // Relative names land in the report's target folder when there is a report, and in the start
    // folder otherwise.
    return (report_ ? report_->target() : options_.startFolder) / path;
}

// Files meant for the report folder go into the folder being built until the run ends.
fs::path FlightRun::placeOf(const fs::path& path) const {
    return report_ ? report_->placeOf(path) : path;
}

// Files inside the report folder are linked from its index.
void FlightRun::remember(const fs::path& file, const std::string& label) {
    if (!report_) return;
    const fs::path relative = file.lexically_relative(report_->target());
    // An empty relative path, or one that starts with "..", lies outside the report folder, so it
    // is not linked.
    if (relative.empty() || *relative.begin() == "..") return;
    reportFiles_.push_back({label, relative.generic_string()});
}

void FlightRun::saveScenario(const std::string& file) {
    const fs::path path = outputPath(file);
    // The file is written where placeOf puts it, but remember is given the target path, so the
    // index link is relative to the report's target folder.
    simulation_.saveScenario(prepared(placeOf(path)));
    remember(path, "Scenario saved at " + format("t = %.1f s", simulation_.time()));
    log_.line(format("t = %.1f s: scenario saved to ", simulation_.time()) + path.string());
}

void FlightRun::writeState(const std::string& file) {
    const fs::path path = outputPath(file);
    sim::writeFileAtomically(prepared(placeOf(path)), stateDumpText(simulation_));
    remember(path, "State dump at " + format("t = %.1f s", simulation_.time()));
    log_.line(format("t = %.1f s: state written to ", simulation_.time()) + path.string());
}

void FlightRun::snapshot(int display, const std::string& name) {
    auto& mfds = simulation_.service<sim::ui::MfdService>();
    const fs::path path = outputPath(name + ".svg");
    mfds.redraw(display);
    mfds.writeSvg(display, prepared(placeOf(path)));
    // Only snapshots inside the report folder are listed. Without a report, relative stays empty
    // and nothing is listed.
    const fs::path relative = report_ ? path.lexically_relative(report_->target()) : fs::path();
    if (!relative.empty() && *relative.begin() != "..") {
        snapshots_.push_back(
            {name + format(" at t = %.1f s", simulation_.time()), relative.generic_string()});
    }
}

void FlightRun::setTimeAcceleration(double warp) {
    simulation_.setTimeAcceleration(warp);
}

void FlightRun::writeOutputs() {
    // The telemetry streams are committed before anything else is written.
    for (TelemetryStream& stream : telemetry_) stream.commit();
    std::optional<std::string> state;  // made once, and only when asked for
    const auto stateText = [&]() -> const std::string& {
        if (!state) state = stateDumpText(simulation_);
        return *state;
    };
    if (stateOutput_) {
        stateOutput_->write(stateText());
        stateOutput_->commit();
    }
    if (saveOutput_) {
        saveOutput_->write(simulation_.saveScenarioText());
        saveOutput_->commit();
    }
    if (!report_) return;

    // Takes a last round of MFD pictures, captioned with the end time.
    snapshotOpenDisplays("end", format("end of the run, t = %.1f s", simulation_.time()));
    const fs::path folder = report_->building();
    sim::writeFileAtomically(folder / "state.json", stateText());
    simulation_.saveScenario(folder / "final.scn");
    // The three fixed files head the report's file list. Files saved or dumped during the run
    // follow, in the order they were made.
    std::vector<ReportFile> files = {{"Telemetry (CSV)", "telemetry.csv"},
                                     {"State dump at the end (JSON)", "state.json"},
                                     {"Scenario saved at the end", "final.scn"}};
    files.insert(files.end(), reportFiles_.begin(), reportFiles_.end());
    // summarise runs here and again in run() for the log line, and both calls see the same end
    // state.
    const FlightSummary summary = summarise();
    writeReport(folder,
                {options_.scenarioName, &summary, &recorder_->samples(), files, snapshots_});
    report_->commit();
    log_.line("report written to " + (report_->target() / kReportIndex).string());
}

FlightSummary FlightRun::summarise() const {
    FlightSummary s;
    s.vessel = trackedName();
    // Whether the first followed vessel was ever recorded, even if it was deleted later.
    s.vesselAppeared = recorder_->recorded(0);
    s.endTime = simulation_.time();
    if (const sim::HostVessel* vessel = tracked()) {
        s.vesselPresent = true;
        s.final = readVessel(*vessel);
        // The capacity is the sum of every tank's maximum mass.
        for (const auto& tank : vessel->tanks) s.propellantCapacity += tank->maxMass;
        s.guidance = readGuidance(*vessel);
        s.autopilotEngaged = autopilotEngaged_;
    }
    s.targetApoapsis = targetApoapsis_;
    s.targetInclination = targetInclination_;
    s.cutoff = cutoff_;
    s.liftoffTime = liftoffTime_;
    if (interruptedBy_ != 0) s.interruption = signalName(interruptedBy_);
    s.maxDynamicPressure = recorder_->maxDynamicPressure();
    s.maxAcceleration = recorder_->maxAcceleration();
    s.events = events_;
    // Every payload release event adds each of its subjects that is still in the simulation. A
    // payload that has since been deleted is left out.
    for (const LoggedEvent& e : events_) {
        if (e.event.name != "payload release") continue;
        for (const std::string& name : e.event.subjects) {
            if (const sim::HostVessel* payload = simulation_.findVessel(name)) {
                s.payloads.push_back({name, readVessel(*payload)});
            }
        }
    }
    return s;
}

int FlightRun::verdict() const {
    int status = kRunSucceeded;
    // Each unmet condition prints its own message and sets the status to incomplete. Nothing sets
    // it back to success.
    if (!options_.until.empty() && !untilReached_) {
        std::fprintf(stderr, "arvex-sim: the run ended at t = %.1f s before the event \"%s\"\n",
                     simulation_.time(), std::string(findEventType(options_.until)->name).c_str());
        status = kRunIncomplete;
    }
    // Any followed name that was never recorded during the run makes the run incomplete.
    for (std::size_t i = 0; i < recorder_->names().size(); ++i) {
        if (recorder_->recorded(i)) continue;
        std::fprintf(stderr, "arvex-sim: --vessel: no vessel named %s took part in the run\n",
                     sim::text::quoted(recorder_->names()[i]).c_str());
        status = kRunIncomplete;
    }
    if (player_ != nullptr) {
        // Script actions that were never played are reported with their script line and their
        // trigger.
        for (const ScriptAction* action : player_->unplayed()) {
            std::fprintf(stderr, "arvex-sim: %s:%d: not played (%s)\n", player_->file().c_str(),
                         action->line, describeTrigger(action->trigger).c_str());
            status = kRunIncomplete;
        }
    }
    return status;
}

}  // namespace app
