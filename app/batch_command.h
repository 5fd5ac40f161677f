// `arvex-sim sweep`, `arvex-sim dispersions` and `arvex-sim merge`: fly a batch (or one shard of
// it) and write its report (or the shard's result file); make the report from shard files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch_case.h"
#include "batch_runner.h"

namespace app {

struct BatchOptions {
    std::string kind;  // "sweep" or "dispersions"
    BatchSettings settings;
    std::vector<BatchCase> cases;  // of the whole batch
    std::vector<std::pair<std::string, std::string>> notes;
    std::optional<std::pair<int, int>> shard;  // (I, N): fly shard I of N only
    std::filesystem::path out;                 // the report folder, or the shard files' folder
};

struct MergeOptions {
    std::vector<std::filesystem::path> files;
    std::filesystem::path out;
};

// The name of shard I of N's result file in the output folder.
std::string shardFileName(int shard, int shards);

// Returns the exit status: 0 when every flight was flown (whether it passed or not), 2 when
// some could not be.
int runBatch(const BatchOptions& options);
int runMerge(const MergeOptions& options);

}  // namespace app
