/*
 * Defines the sweep, dispersions, merge and compare subcommands on a CLI11 command line and turns
 * what they parsed into options. addBatchCommands binds every option to a field of one shared
 * BatchCommands, which must live until finishBatchCommands reads it after parsing. For sweep,
 * finishBatchCommands builds cases from the product of the axes or from a case file. For
 * dispersions, it draws seeded copies of one nominal case, and both flying commands resolve each
 * scenario once. For merge and compare, it only makes the paths absolute.
 */
#include "batch_command_line.h"

#include <cstdio>
#include <sstream>
#include <thread>

#include "batch_plan.h"
#include "command_line.h"
#include "guidance_mode.h"
#include "launcher.h"
#include "runtime/error.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Looked up in the runtime tree when --dispersions is not given.
constexpr const char* kDispersionFile = "Dispersions.cfg";  // in the tree
constexpr double kBatchStep = 0.02;                         // [s]
constexpr double kBatchRuntime = 3000.0;                    // [s]
constexpr double kDefaultDispersionPayload = 5000.0;        // [kg]

// hardware_concurrency may return 0 when the count is unknown; one worker is used then.
int allCores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// What the sweep and the dispersion commands share.
struct Common {
    // Fields start at the defaults that the help texts show; CLI11 overwrites only the options
    // that are given.
    std::string tree;
    std::string out;
    std::string shard;
    int jobs = allCores();
    double fixedStep = kBatchStep;
    double runtime = kBatchRuntime;
    std::vector<std::string> scenarios = {"Arvex launch"};
    std::vector<double> apoapsis = {250.0};
    std::vector<double> headings = {90.0};
    // Empty means each scenario's own payload for a sweep; the dispersions command replaces it
    // with one default payload.
    std::vector<double> payloads;
    // Names as typed; an empty list lets finishBatchCommands pick the command's default modes.
    std::vector<std::string> guidance;
};

// guidanceDefault changes only the help text; the modes actually used come from the fallback
// passed to modesOf.
void addCommon(CLI::App& command, Common& c, const char* guidanceDefault) {
    command.add_option("--tree", c.tree, "Runtime tree (as for run)");
    command.add_option("--out", c.out, "Folder for the report, or for a shard's result file")
        ->required();
    command.add_option("--shard", c.shard,
                       "Fly only shard I of N (\"I/N\", from 1) and write its result file");
    command.add_option("--jobs", c.jobs, "Flights at a time (default: all cores)")
        ->check(CLI::PositiveNumber);
    command.add_option("--fixedstep", c.fixedStep, "Frame length [s] (default 0.02)")
        ->check(CLI::PositiveNumber);
    command
        .add_option("--runtime", c.runtime,
                    "Simulation time a flight may take at most [s] (default 3000)")
        ->check(CLI::PositiveNumber);
    // delimiter(',') lets --apoapsis 200,250,300 give three values, as repeating the option also
    // does.
    command.add_option("--apoapsis", c.apoapsis, "Target apoapsis [km] (default 250)")
        ->delimiter(',');
    command.add_option("--heading", c.headings, "Target heading [deg] (default 90)")
        ->delimiter(',');
    command
        .add_option("--guidance", c.guidance,
                    std::string("Guidance modes: programmed, closed-loop (default ") +
                        guidanceDefault + ")")
        ->delimiter(',')
        ->check([](const std::string& name) {
            // CLI11 treats an empty string as valid and any other string as the error, so unknown
            // names fail during parsing; modesOf relies on that.
            return guidanceModeNamed(name) ? "" : "\"" + name + "\" is not a guidance mode";
        });
}

}  // namespace

// Holds the storage every option writes to, plus the subcommand handles. CLI11 keeps references to
// these fields, so the object sits behind a shared_ptr whose address does not change.
struct BatchCommands {
    CLI::App* sweep = nullptr;
    CLI::App* dispersions = nullptr;
    CLI::App* merge = nullptr;
    CLI::App* compare = nullptr;
    Common sweepOptions;
    std::string casesFile;
    Common dispersionOptions;
    int runs = 100;
    std::uint64_t seed = 1;
    std::string dispersionFile;
    std::vector<std::string> mergeFiles;
    std::string mergeOut;
    std::string compareA, compareB, compareOut;
};

std::shared_ptr<BatchCommands> addBatchCommands(CLI::App& cli) {
    auto c = std::make_shared<BatchCommands>();
    c->sweep = cli.add_subcommand("sweep", "Fly a table of cases in parallel and report on them");
    addCommon(*c->sweep, c->sweepOptions, "programmed");
    c->sweep
        ->add_option("--scenario", c->sweepOptions.scenarios,
                     "Scenarios (default \"Arvex launch\")")
        ->delimiter(',');
    c->sweep
        ->add_option("--payload", c->sweepOptions.payloads,
                     "Payload masses [kg] in place of the scenarios' payloads")
        ->delimiter(',');
    c->sweep->add_option("--cases", c->casesFile,
                         "CSV file of cases (columns scenario, apoapsis, heading, payload, "
                         "guidance) instead of the product of the options");

    c->dispersions = cli.add_subcommand(
        "dispersions", "Fly seeded random dispersions of one case with each guidance mode");
    addCommon(*c->dispersions, c->dispersionOptions, "both");
    c->dispersions
        ->add_option("--scenario", c->dispersionOptions.scenarios,
                     "Scenario (default \"Arvex launch\")")
        ->expected(1);
    // Set before the option is added, so 5000 kg stays unless --payload is given; expected(1)
    // limits it to one value.
    c->dispersionOptions.payloads = {kDefaultDispersionPayload};
    c->dispersions
        ->add_option("--payload", c->dispersionOptions.payloads, "Payload mass [kg] (default 5000)")
        ->expected(1);
    c->dispersions->add_option("--runs", c->runs, "Dispersed copies (default 100)")
        ->check(CLI::PositiveNumber);
    c->dispersions->add_option("--seed", c->seed, "Seed of the draws (default 1)");
    c->dispersions->add_option("--dispersions", c->dispersionFile,
                               "Dispersion file (default: Dispersions.cfg in the tree)");

    c->merge = cli.add_subcommand("merge", "Make the report of a batch from its shard files");
    c->merge->add_option("files", c->mergeFiles, "Shard result files")->required();
    c->merge->add_option("--out", c->mergeOut, "Report folder")->required();

    c->compare = cli.add_subcommand(
        "compare", "Overlay the telemetry of two runs and compare what they achieved");
    c->compare->add_option("A", c->compareA, "Report folder or telemetry CSV of the first run")
        ->required();
    c->compare->add_option("B", c->compareB, "Report folder or telemetry CSV of the second run")
        ->required();
    c->compare->add_option("--out", c->compareOut, "Folder for the comparison report")->required();
    // The same footer is added to all four subcommands.
    for (CLI::App* command : {c->sweep, c->dispersions, c->merge, c->compare})
        command->footer(
            "\nSee docs/batch.md: the outputs, the dispersion file, shards with GNU "
            "parallel and Slurm.");
    return c;
}

namespace {

// The dereference relies on the --guidance check having already rejected unknown names. Example:
// {"closed-loop"} gives {kGuidanceClosedLoop}, and {} gives the fallback.
std::vector<int> modesOf(const std::vector<std::string>& names, std::vector<int> fallback) {
    if (names.empty()) return fallback;
    std::vector<int> modes;
    for (const std::string& name : names) modes.push_back(*guidanceModeNamed(name));
    return modes;
}

// Parses I/N: "2/4" gives {2, 4}. A trailing character fails the eof test, and 0/3, 4/3 or 1/0
// fail the range test.
std::pair<int, int> shardNumbers(const std::string& text) {
    int shard = 0, shards = 0;
    char slash = 0;
    std::istringstream in(text);
    if (!(in >> shard >> slash >> shards) || slash != '/' || !in.eof() || shards < 1 || shard < 1 ||
        shard > shards) {
        throw sim::Error("--shard \"" + text + "\": expected I/N with 1 <= I <= N");
    }
    return {shard, shards};
}

// Settings shared by both flying commands. findTree resolves --tree, even an empty one, as the run
// command does.
BatchOptions batchOptions(const std::string& kind, const Common& c,
                          fs::path (*findTree)(const std::string&)) {
    BatchOptions options;
    options.kind = kind;
    options.settings.tree = findTree(c.tree);
    options.settings.fixedStep = c.fixedStep;
    options.settings.runtime = c.runtime;
    options.settings.jobs = c.jobs;
    options.settings.label = kind;
    // Resolved against the working directory at parse time.
    options.out = fs::absolute(c.out);
    if (!c.shard.empty()) options.shard = shardNumbers(c.shard);
    char step[64];
    // %g keeps the note short: 0.02 gives "0.02 s".
    std::snprintf(step, sizeof step, "%g s", c.fixedStep);
    options.notes.emplace_back("frame length", step);
    return options;
}

// Resolves each distinct scenario name only once into settings.scenarios, however many cases use
// it. A sweep of 40 cases over 2 scenarios calls findScenario twice.
void findScenarios(BatchOptions& options) {
    for (const BatchCase& c : options.cases) {
        if (!options.settings.scenarios.count(c.scenario))
            options.settings.scenarios[c.scenario] =
                findScenario(c.scenario, options.settings.tree);
    }
}

}  // namespace

BatchCommandLine finishBatchCommands(const BatchCommands& c,
                                     fs::path (*findTree)(const std::string&)) {
    BatchCommandLine line;
    // Checked in this order. When none of the four was parsed, every optional stays empty.
    if (c.sweep->parsed()) {
        const Common& o = c.sweepOptions;
        BatchOptions options = batchOptions("sweep", o, findTree);
        SweepAxes axes;
        axes.scenarios = o.scenarios;
        axes.apoapsisKm = o.apoapsis;
        axes.headings = o.headings;
        // Each payload becomes a set optional; without --payload the axis keeps the value
        // SweepAxes starts with.
        if (!o.payloads.empty()) axes.payloadKg.assign(o.payloads.begin(), o.payloads.end());
        axes.guidanceModes = modesOf(o.guidance, {kGuidanceProgrammed});
        // A case file replaces the product; the axes then only supply values for the columns the
        // file lacks.
        if (!c.casesFile.empty()) {
            options.cases = casesFromFile(fs::absolute(c.casesFile), axes);
            options.notes.emplace_back("cases", c.casesFile);
        } else {
            options.cases = sweepCases(axes);
        }
        findScenarios(options);
        line.batch = options;
    } else if (c.dispersions->parsed()) {
        const Common& o = c.dispersionOptions;
        BatchOptions options = batchOptions("dispersions", o, findTree);
        // Without --dispersions this is Dispersions.cfg in the resolved tree.
        const fs::path file = c.dispersionFile.empty() ? options.settings.tree / kDispersionFile
                                                       : fs::absolute(c.dispersionFile);
        BatchCase nominal;
        // Only the first value of each axis is used. expected(1) limits scenario and payload, but
        // the apoapsis and heading lists may hold more values, which are ignored here.
        nominal.scenario = o.scenarios.front();
        nominal.apoapsisKm = o.apoapsis.front();
        nominal.heading = o.headings.front();
        nominal.payloadKg = o.payloads.front();
        // Without --guidance, every draw is flown in both modes, so 100 runs give 200 cases.
        options.cases = dispersionCases(
            nominal, modesOf(o.guidance, {kGuidanceProgrammed, kGuidanceClosedLoop}),
            readDispersions(file), c.seed, c.runs);
        char nominalText[200];
        // snprintf cuts the text at 199 characters if a scenario name is very long.
        std::snprintf(nominalText, sizeof nominalText, "%s, %g km, %g deg, %g kg payload",
                      nominal.scenario.c_str(), nominal.apoapsisKm, nominal.heading,
                      *nominal.payloadKg);
        options.notes.emplace_back("case", nominalText);
        options.notes.emplace_back("runs", std::to_string(c.runs));
        options.notes.emplace_back("seed", std::to_string(c.seed));
        options.notes.emplace_back("dispersion file", file.string());
        findScenarios(options);
        line.batch = options;
    } else if (c.merge->parsed()) {
        MergeOptions options;
        for (const std::string& f : c.mergeFiles) options.files.push_back(fs::absolute(f));
        options.out = fs::absolute(c.mergeOut);
        line.merge = options;
    } else if (c.compare->parsed()) {
        line.compare = CompareOptions{fs::absolute(c.compareA), fs::absolute(c.compareB),
                                      fs::absolute(c.compareOut)};
    }
    return line;
}

// Matches only the four names registered in addBatchCommands.
bool isBatchCommand(std::string_view name) {
    return name == "sweep" || name == "dispersions" || name == "merge" || name == "compare";
}

}  // namespace app
