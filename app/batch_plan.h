// The cases of a batch: a sweep's cartesian product of targets or the rows of a case file, and a
// dispersion run's seeded draws from the distributions of a dispersion file. Each case has its
// index in the whole batch, so a shard flies the same cases the whole batch would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_case.h"

namespace app {

// The cartesian product, in this nesting order (the last varies fastest).
struct SweepAxes {
    std::vector<std::string> scenarios = {"Arvex launch"};
    std::vector<double> apoapsisKm = {250.0};
    std::vector<double> headings = {90.0};
    std::vector<std::optional<double>> payloadKg = {std::nullopt};
    std::vector<int> guidanceModes = {0};
};
std::vector<BatchCase> sweepCases(const SweepAxes& axes);

// A CSV file with a header naming some of: scenario, apoapsis, heading, payload, guidance;
// absent columns take the axes' first values. Throws sim::Error naming the file and line.
std::vector<BatchCase> casesFromFile(const std::filesystem::path& file, const SweepAxes& defaults);

// One dispersed quantity: "normal" with standard deviation `spread`, or "uniform" within
// +-`spread` of nominal.
struct Distribution {
    std::string shape = "normal";
    double spread = 0.0;
};

// What the dispersion file holds, in the order the draws are taken.
struct Dispersions {
    Distribution thrust;       // relative
    Distribution isp;          // relative
    Distribution propellant;   // relative
    Distribution dryMass;      // relative
    Distribution payloadMass;  // relative
    Distribution azimuth;      // [deg]
};

// Reads "name = shape spread" lines (';' starts a comment). Throws sim::Error naming the file
// and line of anything it does not understand.
Dispersions readDispersions(const std::filesystem::path& file);

// The draw number `draw` of a run seeded `seed`: the same whichever shard or process makes it.
VehicleDispersion drawDispersion(const Dispersions& dispersions, std::uint64_t seed, int draw);

// `runs` draws of one case, each flown with every guidance mode given (draw-major).
std::vector<BatchCase> dispersionCases(const BatchCase& nominal, const std::vector<int>& modes,
                                       const Dispersions& dispersions, std::uint64_t seed,
                                       int runs);

// The cases of shard `shard` of `shards` (both from 1): every shards-th case.
std::vector<BatchCase> shardOf(const std::vector<BatchCase>& cases, int shard, int shards);

}  // namespace app
