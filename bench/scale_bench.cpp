// How the host and the program scale with the size of what they are given: a scenario of many
// vessels loaded, a script of many actions due at once, the configuration dialog opened over a
// preferences file of many fairings. Each runs at a small, a middle and a large size; the cost
// per item (vessel, action, fairing) stays the same across the sizes when the work is linear.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "console_log.h"
#include "dialog/dialog_service.h"
#include "flight_run.h"
#include "runtime/simulation.h"

namespace fs = std::filesystem;

namespace {

constexpr char kLaunch[] = "Arvex launch";
// The profile reader trusts a file's time stamp once it is this old (sim/files/ini_file.h).
constexpr auto kSettled = std::chrono::seconds(3);

// A simulator folder of the benchmark's own, the current folder while it lives: the built
// modules and classes, its own preferences file. Files written here never reach the shared
// tree.
class Home {
  public:
    explicit Home(const fs::path& tree) : previous_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "arvex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        for (const char* shared : {"Modules", "Config", "Scenarios"})
            fs::create_directory_symlink(tree / shared, root_ / shared);
        fs::copy_file(tree / "Arvex_Prefs.ini", root_ / "Arvex_Prefs.ini");
        fs::current_path(root_);
    }
    ~Home() {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    const fs::path& root() const { return root_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / name, std::ios::binary | std::ios::trunc) << text;
    }

  private:
    fs::path previous_;
    fs::path root_;
};

// The runtime tree, or null (and the benchmark skipped) when ARVEX_TREE is not set.
const char* builtTree(benchmark::State& state) {
    const char* tree = std::getenv("ARVEX_TREE");
    if (tree == nullptr) state.SkipWithError("ARVEX_TREE is not set");
    return tree;
}

// The process's resident memory [MB].
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void perItem(benchmark::State& state, const char* name) {
    state.counters[name] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A scenario of range(0) satellites in orbit, loaded into a new simulation; the memory is what
// the loaded simulation adds to the process.
void LoadVessels(benchmark::State& state) {
    const char* tree = builtTree(state);
    if (tree == nullptr) return;
    const Home home(tree);
    std::string scenario =
        "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD 60310.5\nEND_ENVIRONMENT\nBEGIN_SHIPS\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        scenario += "Sat" + std::to_string(i) +
                    ":Arvex/Payloads/Arvex-Satellite\n  STATUS Orbiting Earth\n  RPOS " +
                    std::to_string(6771000 + i) + " 0 0\n  RVEL 0 0 7670\nEND\n";
    }
    scenario += "END_SHIPS\n";
    double memory = 0.0;  // [MB]
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentMegabytes();
        sim::Simulation simulation(home.root());
        state.ResumeTiming();
        simulation.loadScenarioText(scenario, "many.scn");
        state.PauseTiming();
        memory = residentMegabytes() - before;
        state.ResumeTiming();
    }
    state.counters["added_MB"] = memory;
    perItem(state, "s_per_vessel");
}
BENCHMARK(LoadVessels)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A script of range(0) actions all due at time 0, played by the program before the first frame
// (the run stops there): parsing and playing.
void DueScriptActions(benchmark::State& state) {
    const char* tree = builtTree(state);
    if (tree == nullptr) return;
    const Home home(tree);
    std::string script;
    for (std::int64_t i = 0; i < state.range(0); ++i) script += "at 0: focus Arvex1\n";
    home.write("many.txt", script);
    app::RunOptions options;
    options.scenarioName = kLaunch;
    options.tree = home.root();
    options.scenario = home.root() / "Scenarios" / (std::string(kLaunch) + ".scn");
    options.startFolder = home.root();
    options.maxFrames = 0;
    options.script = home.root() / "many.txt";
    options.scriptName = "many.txt";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> quiet(std::fopen("/dev/null", "w"),
                                                          std::fclose);
    for (auto _ : state) {
        app::ConsoleLog log(quiet.get());
        app::FlightRun run(options, log);
        if (run.run() != app::kRunSucceeded) state.SkipWithError("the run failed");
    }
    perItem(state, "s_per_action");
}
BENCHMARK(DueScriptActions)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The core's configuration dialog opened (Ctrl+Space) and closed over a preferences file of
// range(0) fairings, which it lists by asking the profile reader for each name.
void FairingDialogOpens(benchmark::State& state) {
    const char* tree = builtTree(state);
    if (tree == nullptr) return;
    const Home home(tree);
    std::string prefs;
    for (std::int64_t i = 1; i <= state.range(0); ++i) {
        prefs += "[Fairing" + std::to_string(i) + "]\nName=Fairing " + std::to_string(i) +
                 "\nMesh=Arvex\\Fairings\\fairing-8m-standard\nMass=14000\n\n";
    }
    home.write("Arvex_Prefs.ini", prefs);
    std::this_thread::sleep_for(kSettled);
    sim::Simulation simulation(home.root());
    simulation.loadScenario(home.root() / "Scenarios" / (std::string(kLaunch) + ".scn"));
    simulation.setFocus(simulation.findVessel("Arvex1"));
    auto& dialogs = simulation.service<sim::dialog::DialogService>();
    for (auto _ : state) {
        simulation.pressKey(OAPI_KEY_SPACE, {OAPI_KEY_LCONTROL});
        state.PauseTiming();
        if (dialogs.openDialogs().empty()) {
            state.SkipWithError("no dialog opened");
            break;
        }
        dialogs.closeFromCaption(dialogs.openDialogs().back()->handle());
        state.ResumeTiming();
    }
    perItem(state, "s_per_fairing");
}
BENCHMARK(FairingDialogOpens)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
