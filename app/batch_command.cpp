/*
 * Runs the batch subcommands once their options are known. runBatch flies the whole batch, or one
 * shard of it, through flyCases. It then writes either that shard's result file or the report.
 * runMerge builds the report from the files that mergeResultFiles combines. Both return verdict,
 * which turns the results into the exit status.
 */
#include "batch_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "batch_plan.h"
#include "batch_report.h"
#include "files/output_file.h"

namespace app {

namespace {

// Exit statuses: failed passes leave the status at 0, and only flights that could not be flown
// raise it.
constexpr int kAllFlown = 0;
constexpr int kSomeNotFlown = 2;

int verdict(const std::vector<CaseResult>& results) {
    const auto failed = std::count_if(results.begin(), results.end(),
                                      [](const CaseResult& r) { return !r.flown(); });
    // %td matches the ptrdiff_t that count_if returns.
    if (failed > 0) std::fprintf(stderr, "arvex-sim: %td flight(s) could not be flown\n", failed);
    return failed > 0 ? kSomeNotFlown : kAllFlown;
}

void reportWritten(const std::filesystem::path& out, const ResultFile& file) {
    writeBatchReport(out, file);
    const auto passed = std::count_if(file.results.begin(), file.results.end(),
                                      [](const CaseResult& r) { return r.passed(); });
    std::printf("%td of %zu flights within %.0f km and %.1f deg of their targets\n", passed,
                file.results.size(), kApsisTolerance, kInclinationTolerance);
    std::printf("report written to %s\n", (out / "index.html").string().c_str());
}

}  // namespace

// Example: shard 2 of 4 gives shard-2-of-4.csv.
std::string shardFileName(int shard, int shards) {
    return "shard-" + std::to_string(shard) + "-of-" + std::to_string(shards) + ".csv";
}

int runBatch(const BatchOptions& options) {
    const std::vector<BatchCase> cases =
        options.shard ? shardOf(options.cases, options.shard->first, options.shard->second)
                      : options.cases;
    const auto start = std::chrono::steady_clock::now();
    // total is the size of the whole batch, not of this shard, so every shard file records how
    // many cases all shards hold together.
    ResultFile file{options.kind, static_cast<int>(options.cases.size()), options.notes,
                    flyCases(cases, options.settings)};
    // Timed over the flights only, not over writing the output.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu flights in %.1f s with %d worker(s)\n", cases.size(), seconds,
                options.settings.jobs);
    std::filesystem::create_directories(options.out);
    if (options.shard) {
        // Added after the flights so it lands among the shard file's comment lines, as "#
        // shard=2/4".
        file.notes.emplace_back("shard", std::to_string(options.shard->first) + "/" +
                                             std::to_string(options.shard->second));
        const std::filesystem::path path =
            options.out / shardFileName(options.shard->first, options.shard->second);
        sim::writeFileAtomically(path.string(), resultFileText(file));
        std::printf("results written to %s\n", path.string().c_str());
    } else {
        reportWritten(options.out, file);
    }
    return verdict(file.results);
}

int runMerge(const MergeOptions& options) {
    const ResultFile merged = mergeResultFiles(options.files);
    reportWritten(options.out, merged);
    return verdict(merged.results);
}

}  // namespace app
