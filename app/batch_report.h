// The report of a sweep or a dispersion run, made from its results (of one run, or merged from
// shard files): the summary table as CSV and HTML, the statistics of each guidance mode, and
// plots across the cases.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch_case.h"

namespace app {

// The figures of one quantity over the flights that were flown.
struct Statistics {
    std::size_t count = 0;
    double mean = 0.0;
    double sigma = 0.0;  // sample standard deviation
    double min = 0.0;
    double max = 0.0;
    double bandLow = 0.0;   // 0.15 % percentile: with bandHigh, the 99.7 % band
    double bandHigh = 0.0;  // 99.85 % percentile
};
Statistics statisticsOf(std::vector<double> values);

// The statistics of every guidance mode as CSV (also shown in the report).
std::string statisticsCsv(const std::vector<CaseResult>& results);

// Writes summary.csv, statistics.csv, index.html and plots/ into the folder. Throws sim::Error
// naming a file that cannot be written.
void writeBatchReport(const std::filesystem::path& folder, const ResultFile& results);

// The shard files merged: every case of the batch exactly once. Throws sim::Error naming the file
// at fault or the cases missing.
ResultFile mergeResultFiles(const std::vector<std::filesystem::path>& files);

}  // namespace app
