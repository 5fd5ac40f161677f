// Cost of flying the Arvex vehicles in the headless host at the program's default frame of
// 0.02 s, each figure beside the baseline that says what it means, measured in the same run:
//   DefaultFlight    the program's whole default flight (demo script, no output files) per frame,
//                    against integrating the bodies it flies (sampled from the same flight) alone;
//   StackFrames      frames of the launch stack climbing (boosters, fairing and payload on, the
//                    autopilot flying, the control MFD redrawn, the program's per-frame work),
//                    against integrating the stack's body alone;
//   PassiveVessels   a frame of N satellites coasting in low orbit, per satellite, against
//                    integrating one of them alone;
//   CorePrePostStep  the core vessel's clbkPreStep + clbkPostStep during the pitch program;
//   MfdRedraw        a redraw of the control MFD with 10 and 1000 vessels in the simulation.
// Times are CPU times of the benchmark's thread: the machine is shared. Figures and how to read
// them: docs/performance.md.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console_log.h"
#include "flight_events.h"
#include "flight_run.h"
#include "physics/earth.h"
#include "physics/free_flight.h"
#include "physics/vessel_flight_state.h"
#include "runtime/simulation.h"
#include "script_player.h"
#include "telemetry.h"
#include "ui/mfd_service.h"

namespace fs = std::filesystem;
namespace physics = sim::physics;

namespace {

constexpr double kFrame = 0.02;  // the program's default frame [s]
constexpr char kLaunch[] = "Arvex launch";
const fs::path kDemoScript = fs::path(ARVEX_SOURCE_DIR) / "scripts" / "arvex-launch.script";

// The runtime tree, made the current folder as the host expects; null (and the benchmark marked
// as skipped) when ARVEX_TREE is not set.
const char* enterTree(benchmark::State& state) {
    const char* tree = std::getenv("ARVEX_TREE");
    if (tree == nullptr) {
        state.SkipWithError("ARVEX_TREE is not set");
        return nullptr;
    }
    fs::current_path(tree);
    return tree;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A body as the host integrates it in a frame, with the mass properties it had then.
struct IntegratedBody {
    physics::RigidBody body;
    physics::MassProperties mass;
};

IntegratedBody integratedBody(const sim::HostVessel& vessel) {
    return {vessel.body, {vessel.mass(), vessel.effectivePmi()}};
}

// CPU seconds per pass of the integrator alone over one frame of each body (forces do not change
// its work, so none are applied), timed over passes enough to take a fifth of a second.
double integrationSecondsPerPass(const std::vector<IntegratedBody>& bodies) {
    const std::size_t batch = std::max<std::size_t>(1, 100000 / bodies.size());  // passes
    std::size_t passes = 0;
    const double start = threadSeconds();
    double seconds = 0.0;
    while (seconds < 0.2) {
        for (std::size_t pass = 0; pass < batch; ++pass) {
            for (const IntegratedBody& b : bodies) {
                physics::RigidBody body = b.body;
                physics::AdvanceFreeFlight(body, _V(0, 0, 0), _V(0, 0, 0), b.mass, kFrame);
                benchmark::DoNotOptimize(body);
            }
        }
        passes += batch;
        seconds = threadSeconds() - start;
    }
    return seconds / static_cast<double>(passes);
}

// The bodies the host integrates in a frame: free vessels at the top of their attachment chain.
void addIntegratedBodies(const sim::Simulation& simulation, std::vector<IntegratedBody>& out) {
    for (std::size_t i = 0; i < simulation.vesselCount(); ++i) {
        const sim::HostVessel& v = simulation.vessel(i);
        if (&physics::RootOf(v) == &v && !v.body.landed) out.push_back(integratedBody(v));
    }
}

// The default flight through the host with the demo script played, as the program flies it but
// without its outputs: the bodies it integrates, every tenth frame.
class ScriptedFlight : public app::ScriptHost {
  public:
    explicit ScriptedFlight(const char* tree)
        : simulation_(tree), player_(app::readScript(kDemoScript, kDemoScript.string())) {
        simulation_.loadScenario(std::string(kLaunch) + ".scn");
        watcher_ = std::make_unique<app::FlightWatcher>(simulation_, "Arvex1");
        betweenFrames();
    }

    // The bodies integrated in every tenth frame, and how many frames those are.
    std::vector<IntegratedBody> sampleBodies(int& sampledFrames) {
        constexpr int kEvery = 10;
        std::vector<IntegratedBody> bodies;
        sampledFrames = 0;
        for (int frame = 1; !stopped_; ++frame) {
            simulation_.step(kFrame);
            if (frame % kEvery == 0) {
                addIntegratedBodies(simulation_, bodies);
                ++sampledFrames;
            }
            betweenFrames();
        }
        return bodies;
    }

    sim::Simulation& simulation() override { return simulation_; }
    void saveScenario(const std::string&) override {}
    void writeState(const std::string&) override {}
    void snapshot(int, const std::string&) override {}
    void setTimeAcceleration(double warp) override { simulation_.setTimeAcceleration(warp); }
    void stop() override { stopped_ = true; }

  private:
    void betweenFrames() {
        do {
            for (const app::FlightEvent& event : watcher_->update()) player_.eventHappened(event);
        } while (!stopped_ && player_.runDue(simulation_.time(), *this) > 0);
    }

    sim::Simulation simulation_;
    app::ScriptPlayer player_;
    std::unique_ptr<app::FlightWatcher> watcher_;
    bool stopped_ = false;
};

void DefaultFlight(benchmark::State& state) {
    const char* tree = enterTree(state);
    if (tree == nullptr) return;
    int sampledFrames = 0;
    const std::vector<IntegratedBody> bodies = ScriptedFlight(tree).sampleBodies(sampledFrames);
    const double integration = integrationSecondsPerPass(bodies) / sampledFrames;  // [s/frame]

    app::RunOptions options;
    options.scenarioName = kLaunch;
    options.tree = tree;
    options.scenario = fs::path(tree) / "Scenarios" / (std::string(kLaunch) + ".scn");
    options.startFolder = fs::temp_directory_path();
    options.fixedStep = kFrame;
    options.script = kDemoScript;
    options.scriptName = options.script.string();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> quiet(std::fopen("/dev/null", "w"),
                                                          std::fclose);
    double simulated = 0.0;  // [s]
    double seconds = 0.0;    // CPU time of the runs [s]
    for (auto _ : state) {
        app::ConsoleLog log(quiet.get());
        app::FlightRun run(options, log);
        const double start = threadSeconds();
        if (run.run() != app::kRunSucceeded) state.SkipWithError("the demo flight failed");
        seconds += threadSeconds() - start;
        simulated += run.simulation().time();
    }
    const double frame = seconds / std::round(simulated / kFrame);
    state.counters["frame_us"] = 1e6 * frame;
    state.counters["realtime_factor"] = simulated / seconds;
    state.counters["bodies_per_frame"] = static_cast<double>(bodies.size()) / sampledFrames;
    state.counters["integration_us"] = 1e6 * integration;
    state.counters["frame_over_integration"] = frame / integration;
}
BENCHMARK(DefaultFlight)->Unit(benchmark::kMillisecond)->Iterations(3);

// The launch stack from 30 s after lift-off: boosters, fairing and payload on, the autopilot in
// its pitch program, the control MFD showing the flight data, and after every frame what the
// program does then (the telemetry's extremes, the event watch).
void StackFrames(benchmark::State& state) {
    const char* tree = enterTree(state);
    if (tree == nullptr) return;
    sim::Simulation simulation(tree);
    simulation.loadScenario(std::string(kLaunch) + ".scn");
    auto& mfds = simulation.service<sim::ui::MfdService>();
    sim::HostVessel& core = *simulation.findVessel("Arvex1");
    mfds.openMode(MFD_LEFT, "Tessaron control", core);
    mfds.pressButton(MFD_LEFT, 0);  // the launcher connected: its flight-data page
    simulation.pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL});  // autopilot on
    app::FlightRecorder recorder(1.0, {core.name});
    const std::vector<const sim::HostVessel*> followed = {&core};
    app::FlightWatcher watcher(simulation, core.name);
    simulation.run(30.0, kFrame);
    const double integration = integrationSecondsPerPass({integratedBody(core)});
    const double start = threadSeconds();
    for (auto _ : state) {
        simulation.step(kFrame);
        recorder.record(simulation.time(), followed, 0.0);
        benchmark::DoNotOptimize(watcher.update());
    }
    const double frame = (threadSeconds() - start) / state.iterations();
    state.counters["frame_us"] = 1e6 * frame;
    state.counters["integration_us"] = 1e6 * integration;
    state.counters["frame_over_integration"] = frame / integration;
}
BENCHMARK(StackFrames)->Iterations(2000);  // 40 s of the climb, before any staging

// N satellites coasting in circular orbits from 250 to 400 km, spread around the Earth.
void PassiveVessels(benchmark::State& state) {
    const char* tree = enterTree(state);
    if (tree == nullptr) return;
    const auto count = static_cast<int>(state.range(0));
    sim::SimulationOptions options;
    options.loadConfiguredPlugins = false;
    sim::Simulation simulation(tree, options);
    for (int i = 0; i < count; ++i) {
        const double r = physics::earth::kRadius + 250e3 + 150e3 * i / count;  // [m]
        const double v = std::sqrt(physics::earth::kGM / r);                   // [m/s]
        const double angle = 2.0 * PI * i / count;
        VESSELSTATUS orbit{};
        orbit.rbody = simulation.earth();
        orbit.rpos = _V(r * std::cos(angle), 0, r * std::sin(angle));
        orbit.rvel = _V(-v * std::sin(angle), 0, v * std::cos(angle));
        simulation.createVessel("Satellite " + std::to_string(i), "Arvex/Payloads/Arvex-Satellite",
                                orbit);
    }
    simulation.step(kFrame);
    const double integration = integrationSecondsPerPass({integratedBody(simulation.vessel(0))});
    const double start = threadSeconds();
    for (auto _ : state) simulation.step(kFrame);
    const double vessel = (threadSeconds() - start) / state.iterations() / count;
    state.counters["vessel_us"] = 1e6 * vessel;
    state.counters["integration_us"] = 1e6 * integration;
    state.counters["vessel_over_integration"] = vessel / integration;
}
BENCHMARK(PassiveVessels)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The core vessel 40 s after lift-off: boosters attached, guidance in its pitch program, all
// effects live. The frame's two callbacks are called as the host calls them, without physics.
void CorePrePostStep(benchmark::State& state) {
    const char* tree = enterTree(state);
    if (tree == nullptr) return;
    sim::Simulation simulation(tree);
    simulation.loadScenario(std::string(kLaunch) + ".scn");
    simulation.pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL});  // autopilot on
    simulation.run(40.0, kFrame);
    VESSEL2* core = simulation.findVessel("Arvex1")->callbacks();
    double t = simulation.time();
    for (auto _ : state) {
        core->clbkPreStep(t, kFrame, simulation.mjd());
        core->clbkPostStep(t + kFrame, kFrame, simulation.mjd());
        t += kFrame;
    }
}
BENCHMARK(CorePrePostStep);

// Redraws of the "Tessaron control" MFD on the core vessel with range(0) vessels in the
// simulation: range(1) 0 shows the selection page, which searches all vessels for launchers on
// every redraw; 1 shows the flight-data page of the connected launcher.
void MfdRedraw(benchmark::State& state) {
    const char* tree = enterTree(state);
    if (tree == nullptr) return;
    sim::Simulation simulation(tree);
    simulation.loadScenario(std::string(kLaunch) + ".scn");
    VESSELSTATUS orbit{};
    orbit.rbody = simulation.earth();
    orbit.rpos = _V(6771e3, 0, 0);  // [m]
    orbit.rvel = _V(0, 0, 7670);    // [m/s]
    for (std::int64_t i = static_cast<std::int64_t>(simulation.vessels().size());
         i < state.range(0); ++i) {
        simulation.createVessel("Satellite " + std::to_string(i), "Arvex/Payloads/Arvex-Satellite",
                                orbit);
    }
    auto& mfds = simulation.service<sim::ui::MfdService>();
    mfds.openMode(MFD_LEFT, "Tessaron control", *simulation.findVessel("Arvex1"));
    mfds.redraw(MFD_LEFT);
    if (state.range(1) == 1) mfds.pressButton(MFD_LEFT, 0);  // connects the first launcher
    for (auto _ : state) benchmark::DoNotOptimize(mfds.redraw(MFD_LEFT).size());
    state.SetLabel(state.range(1) == 1 ? "flight-data page" : "selection page");
}
BENCHMARK(MfdRedraw)->ArgsProduct({{10, 1000}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
