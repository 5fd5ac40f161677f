/*
 * Parses the command line into a CommandLine. The run subcommand yields RunOptions with absolute
 * paths, and the batch subcommands are handed on to the batch command code. The scenarios command,
 * help and version print to standard output and return an empty result. CLI11 callbacks and bound
 * variables write into locals of parseCommandLine, so what is derived from them (the tree, the
 * scenario file, the output paths) is worked out after parsing. A mistyped command is caught
 * before CLI11 sees it, so the nearest command name can be offered.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

#include "files/text.h"
#include "flight_events.h"
#include "launcher.h"
#include "nearest_name.h"
#include "number_options.h"
#include "runtime/error.h"
#include "scenario_list.h"
#include "script_verbs.h"
#include "units.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// The help footer shared by the top level and run. The action and event lists are generated from
// scriptVerbs and kEventTypes, so the help lists whatever those tables hold.
std::string footer() {
    std::string text =
        "\nThe run loads SCENARIO (a path, or a name below the tree's Scenarios/ folder, \".scn\" "
        "optional),\nplays the script, flies frames of --fixedstep times the time acceleration, "
        "and ends at --runtime,\n--maxframes, the --until event or the script's \"stop\", "
        "whichever comes first. Then it writes\nthe files asked for. Relative output names are "
        "taken from the folder the program was started in.\n\nScript lines (docs/script.md): "
        "\"at <seconds>: <action>\" or \"after <event> [+ <seconds>]: <action>\".\nActions:\n";
    for (const ScriptVerb& verb : scriptVerbs()) text += "  " + std::string(verb.usage) + "\n";
    text += "Events (for \"after\" and --until):\n";
    for (const EventType& type : kEventTypes) {
        text += "  " + std::string(type.name) + ": " + std::string(type.description) + "\n";
    }
    text +=
        "\nExit status: 0 the run ended as asked; 1 bad input (options, files, scenario, script, "
        "an action\nthat failed); 2 the run ended before its --until event or with script actions "
        "not played;\n3 a trapped floating-point exception (--trap-fpe); 128 + the signal's number "
        "when Ctrl+C,\nSIGTERM or SIGHUP stopped the run (130, 143, 129), which still writes every "
        "output.\nAn output named \"-\" is standard output; the log then goes to standard error.\n";
    return text;
}

// --tree, else $ARVEX_TREE, else the tree beside the program's folder (<build>/bin/arvex-sim
// → <build>/tree), else the current folder; a folder that is not a runtime tree is named with
// where it came from.
fs::path findTree(const std::string& option) {
    fs::path tree;
    std::string from;
    std::error_code ec;
    // The program's own path comes from /proc/self/exe, and two parent_path steps go from
    // bin/arvex-sim up to the build folder. If the link cannot be read, ec is set and this choice
    // is skipped. It is read even when --tree is given.
    const fs::path beside =
        fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "tree";
    if (!option.empty()) {
        tree = fs::absolute(option);
        from = "--tree";
    } else if (const char* env = std::getenv("ARVEX_TREE")) {
        tree = fs::absolute(env);
        from = "$ARVEX_TREE";
    } else if (!ec && fs::is_directory(beside)) {
        tree = beside;
        from = "the tree beside the program";
    } else {
        tree = fs::current_path();
        from = "the current folder (no --tree, no $ARVEX_TREE, no tree beside the program)";
    }
    // Both checks run whichever source chose the tree, and the message starts with that source so
    // the user knows which setting to change.
    if (!fs::is_directory(tree)) {
        throw sim::Error(from + ": the runtime tree \"" + tree.string() + "\" does not exist");
    }
    if (!fs::is_directory(tree / "Config")) {
        throw sim::Error(from + ": \"" + tree.string() +
                         "\" is not a runtime tree (it has no Config folder)");
    }
    return tree;
}

// fs::absolute resolves against the current folder at the time of the call, which during parsing
// is still the start folder.
fs::path absoluteOrEmpty(const std::string& path) {
    return path.empty() ? fs::path() : fs::absolute(path);
}

// "-" is standard output; every other name is taken from the start folder.
fs::path outputPath(const char* option, const std::string& path, bool standardOutputAllowed) {
    // Every name other than standard output, empty ones included, goes through absoluteOrEmpty, so
    // an option that was not given stays an empty path.
    if (path != kStandardOutput) return absoluteOrEmpty(path);
    if (!standardOutputAllowed)
        throw sim::Error(std::string(option) +
                         ": \"-\" (standard output) cannot hold a folder; name a folder");
    return kStandardOutput;
}

}  // namespace

// Tries the name as given and, unless it already ends in .scn, with .scn added. It looks first in
// the current folder, then in the tree, then in tree/Scenarios, and the first regular file wins.
// Example: "ascent" checks ./ascent, ./ascent.scn, <tree>/ascent, <tree>/ascent.scn and so on. An
// absolute name is checked as it stands in each round.
fs::path findScenario(const std::string& name, const fs::path& tree) {
    std::vector<fs::path> names = {name};
    if (fs::path(name).extension() != ".scn") names.emplace_back(name + ".scn");
    for (const fs::path& folder : {fs::current_path(), tree, tree / "Scenarios"}) {
        for (const fs::path& candidate : names) {
            const fs::path path = candidate.is_absolute() ? candidate : folder / candidate;
            if (fs::is_regular_file(path)) return fs::absolute(path);
        }
    }
    throw sim::Error("scenario " + sim::text::quoted(name) +
                     " not found (looked in the current folder, " + tree.string() + " and " +
                     (tree / "Scenarios").string() + ")");
}

// Targets and guidance mode, as the pilot sets them on the control MFD, and the payload mass.
void addFlightSetupOptions(CLI::App& command, FlightSetup& setup) {
    // Each option's callback writes into setup by reference, so setup must outlive cli.parse. The
    // range check runs before the callback, so a rejected value never reaches setup. The apoapsis
    // is given in km and stored in metres.
    command
        .add_option_function<double>(
            "--apoapsis",
            [&setup](double km) { setup.launch.targetApoapsis = km * kMetresPerKilometre; },
            "Target apoapsis of the followed core vessel [km]")
        ->check(numberIn(kTargetApoapsisRange, "the target apoapsis"));
    command
        .add_option_function<double>(
            "--heading", [&setup](double degrees) { setup.launch.targetHeading = degrees; },
            "Target heading (launch azimuth) of the followed core vessel [deg]")
        ->check(numberIn(kTargetHeadingRange, "the target heading"));
    command
        .add_option_function<std::string>(
            "--guidance",
            [&setup](const std::string& name) {
                setup.launch.guidanceMode = guidanceModeNamed(name);
            },
            "Guidance mode of the followed core vessel: programmed or closed-loop")
        ->check([](const std::string& name) {
            // The check fails with a message for any name guidanceModeNamed does not know, so the
            // callback only ever gets known names.
            return guidanceModeNamed(name) ? ""
                                           : sim::text::quoted(name) + " is not a guidance mode";
        });
    command
        .add_option_function<double>(
            "--payload", [&setup](double kg) { setup.payloadMass = kg; },
            "Fly this payload mass [kg] in place of the scenario's payloads")
        ->check(numberIn(kPayloadMassRange, "the payload mass"));
    command.add_flag_callback(
        "--launch", [&setup] { setup.launch.engage = true; },
        "Engage the followed core vessel's autopilot at the start, as LCH does");
}

CommandLine parseCommandLine(int argc, char** argv) {
    CLI::App cli{"arvex-sim: the headless host of the Arvex launch vehicle modules"};
    // Exactly one subcommand must be given.
    cli.require_subcommand(1);
    cli.footer(footer());
    cli.set_version_flag("--version", "arvex-sim " ARVEX_VERSION);
    CLI::App* run = cli.add_subcommand("run", "Load a scenario, fly it and write what is asked");
    run->footer(footer());
    CLI::App* list =
        cli.add_subcommand("scenarios", "List the tree's scenarios with their descriptions");

    RunOptions options;
    std::string tree, script, save, state, csv, report;
    // -1 means --maxframes was not given. The check admits only 0 and up, so only a given value is
    // copied into options.maxFrames.
    std::int64_t maxFrames = -1;
    run->add_option("scenario", options.scenarioName, "Scenario file or name")->required();
    // --tree is added to both subcommands and bound to one string, so whichever subcommand is
    // parsed fills it.
    for (CLI::App* command : {run, list}) {
        command->add_option("--tree", tree,
                            "Runtime tree (Config/, Modules/, Scenarios/); default: "
                            "$ARVEX_TREE, else the tree beside the program");
    }
    run->add_option("--fixedstep", options.fixedStep,
                    "Frame length at time acceleration 1 [s] (default 0.02)")
        ->check(numberIn(kFrameLengthRange, "the frame length"));
    run->add_option("--runtime", options.runtime,
                    "Simulation time to fly at most [s] (default 3600)")
        ->check(numberIn(kSimulationTimeRange, "the simulation time"));
    run->add_option("--maxframes", maxFrames,
                    "Frames to fly at most; 0 loads the scenario and writes the outputs only")
        ->check(wholeNumberIn(0, std::numeric_limits<std::int64_t>::max(), "the frame count"));
    run->add_option("--until", options.until, "End the run when this event happens")
        ->check([](const std::string& name) {
            return findEventType(name) ? "" : unknownEventMessage(name);
        });
    // expected(1) with take_all: each --vessel takes one name, and repeating the option keeps
    // every name in order, not just the last.
    run->add_option("--vessel", options.vessels,
                    "Vessel to follow in the telemetry (again for more; the first also in the log "
                    "and summary; default: the focus); one that appears in flight (a booster) is "
                    "followed from then on")
        ->expected(1)
        ->take_all();
    run->add_option("--script", script, "Script of pilot actions (docs/script.md)")
        ->check(CLI::ExistingFile);
    run->add_option("--save", save, "Write the scenario here at the end (- standard output)");
    run->add_option("--state", state,
                    "Write the JSON state dump here at the end (- standard output)");
    run->add_option("--csv", csv,
                    "Write the telemetry CSV here as the flight goes (- standard output)");
    run->add_option("--csv-rate", options.csvRate,
                    "Telemetry samples per second of simulation time (default 1)")
        ->check(numberIn(kTelemetryRateRange, "the telemetry rate"));
    run->add_option("--report", report,
                    "Write a report folder: index.html, plots, MFD pictures, CSV, JSON, scenario");
    run->add_flag("--trap-fpe", options.trapFloatingPoint,
                  "Stop on a floating-point exception (invalid, divide by zero, overflow)");
    addFlightSetupOptions(*run, options.setup);
    const std::shared_ptr<BatchCommands> batch = addBatchCommands(cli);

    // Without this, a mistyped command reads as a missing one.
    if (argc > 1 && argv[1][0] != '-' && std::string_view(argv[1]) != "run" &&
        std::string_view(argv[1]) != "scenarios" && !isBatchCommand(argv[1])) {
        // Arguments starting with '-' skip this check, so --help, --version and option errors
        // still reach CLI11. The suggestion is added only when nearestName finds one.
        const auto nearest =
            nearestName(argv[1], {"run", "scenarios", "sweep", "dispersions", "merge", "compare"});
        throw sim::Error(sim::text::quoted(argv[1]) +
                         " is not a command; the commands are run, scenarios, sweep, "
                         "dispersions, merge and compare" +
                         (nearest ? "; did you mean \"" + std::string(*nearest) + "\"?" : "") +
                         " (see arvex-sim --help)");
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return {};
    } catch (const CLI::CallForHelp&) {
        const auto given = cli.get_subcommands();
        std::cout << (given.empty() ? cli.help("", CLI::AppFormatMode::All)
                                    : given.front()->help());
        return {};
    } catch (const CLI::ParseError& e) {
        // The hint names the subcommand in use, or run when none has been parsed.
        const auto given = cli.get_subcommands();
        const std::string name = given.empty() ? "run" : given.front()->get_name();
        throw sim::Error(std::string(e.what()) + " (see arvex-sim " + name + " --help)");
    }
    // The scenarios command resolves the tree only now, after parsing has filled the shared --tree
    // string.
    if (list->parsed()) {
        std::cout << scenarioList(findTree(tree));
        return {};
    }
    // Neither run nor scenarios was parsed, so this is a batch command; it gets findTree so it
    // resolves its tree the same way.
    if (!run->parsed()) return {std::nullopt, finishBatchCommands(*batch, findTree)};

    // The scenario is looked up once the tree is known. startFolder records the current folder,
    // which is the one the relative names below are resolved against.
    options.tree = findTree(tree);
    options.scenario = findScenario(options.scenarioName, options.tree);
    options.startFolder = fs::current_path();
    if (maxFrames >= 0) options.maxFrames = maxFrames;
    options.script = absoluteOrEmpty(script);
    options.scriptName = script;
    // --report cannot be standard output, because it names a folder.
    options.save = outputPath("--save", save, true);
    options.state = outputPath("--state", state, true);
    options.csv = outputPath("--csv", csv, true);
    options.report = outputPath("--report", report, false);
    // Each comparison adds 0 or 1. More than one "-" would put two outputs on the same stream.
    const int standardOutputs = (options.save == kStandardOutput) +
                                (options.state == kStandardOutput) +
                                (options.csv == kStandardOutput);
    if (standardOutputs > 1)
        throw sim::Error("only one of --save, --state and --csv can be \"-\" (standard output)");
    return {options, {}};
}

}  // namespace app
