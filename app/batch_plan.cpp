/*
 * Builds the list of cases a batch flies and picks one shard of such a list. The list comes from
 * the product of sweep axes, the rows of a case file, or seeded dispersed copies of one nominal
 * case. Each case takes its position in the list as index, which shardOf and the result files use.
 * Dispersions are read from a "name = shape spread" file. They are drawn from a SplitMix64 stream
 * with a hand-written Box-Muller normal, so a seed and a draw number give the same factors on
 * every platform.
 */
#include "batch_plan.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "launcher.h"
#include "runtime/error.h"

namespace app {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Strips spaces, tabs and carriage returns at both ends; an all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// A plain split with no quoting. getline makes no field after a final comma, so "a,b," gives two
// fields.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(trimmed(field));
    return fields;
}

// Unlike toNumber for result files, this also rejects inf and nan, so no case or dispersion file
// can carry them.
double numberIn(const std::string& text, const std::string& where) {
    std::size_t used = 0;
    double value = NAN;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(value))
        throw sim::Error(where + ": \"" + text + "\" is no number");
    return value;
}

// SplitMix64: a well-mixed 64-bit number from any other, defined exactly.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in (0, 1), from a stream of mixed numbers.
class DrawStream {
  public:
    explicit DrawStream(std::uint64_t start) : state_(start) {}
    double uniform() {
        state_ = mixed(state_);
        // The top 53 bits plus one half, divided by 2^53. The smallest value is 0.5/2^53 and the
        // largest is just under 1, so log(u1) in normal() never receives 0.
        return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;  // 2^53
    }
    // Box-Muller: the same numbers on every platform, unlike std::normal_distribution.
    double normal() {
        const double u1 = uniform(), u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
    }
    double deviation(const Distribution& d) {
        // Any shape but "uniform" draws a normal value. A uniform value lies in (-1, 1), so spread
        // is the half-width there and the standard deviation for normal. A normal draw uses two
        // uniforms and a uniform draw one, so the stream's position depends on every earlier
        // shape.
        const double unit = d.shape == "uniform" ? 2.0 * uniform() - 1.0 : normal();
        return d.spread * unit;
    }

  private:
    std::uint64_t state_;
};

}  // namespace

// Makes the product of the axes, with the guidance mode varying fastest. Two scenarios and two
// modes, other axes single, give 4 cases, and index 1 is the first scenario in the second mode. An
// empty axis gives no cases.
std::vector<BatchCase> sweepCases(const SweepAxes& axes) {
    std::vector<BatchCase> cases;
    for (const std::string& scenario : axes.scenarios)
        for (double apoapsis : axes.apoapsisKm)
            for (double heading : axes.headings)
                for (const std::optional<double>& payload : axes.payloadKg)
                    for (int mode : axes.guidanceModes) {
                        BatchCase c;
                        c.index = static_cast<int>(cases.size());
                        c.scenario = scenario;
                        c.apoapsisKm = apoapsis;
                        c.heading = heading;
                        c.payloadKg = payload;
                        c.guidanceMode = mode;
                        cases.push_back(c);
                    }
    return cases;
}

std::vector<BatchCase> casesFromFile(const std::filesystem::path& file, const SweepAxes& defaults) {
    std::ifstream in(file);
    if (!in) throw sim::Error(file.string() + ": cannot read the case file");
    std::vector<std::string> header;
    std::vector<BatchCase> cases;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        // Blank lines and lines starting with # are skipped both before and after the header.
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        const std::vector<std::string> fields = splitCsv(line);
        // The first remaining line is the header. Its columns may come in any order, and unknown
        // names are rejected before any row is read.
        if (header.empty()) {
            for (const std::string& name : fields) {
                if (name != "scenario" && name != "apoapsis" && name != "heading" &&
                    name != "payload" && name != "guidance") {
                    throw sim::Error(where + ": unknown column \"" + name +
                                     "\" (scenario, apoapsis, heading, payload, guidance)");
                }
            }
            header = fields;
            continue;
        }
        if (fields.size() != header.size()) {
            throw sim::Error(where + ": " + std::to_string(fields.size()) +
                             " fields, the header has " + std::to_string(header.size()));
        }
        // Columns the file lacks take the first combination of the command-line axes; index counts
        // only the file's cases, from 0.
        BatchCase c = sweepCases(defaults).front();
        c.index = static_cast<int>(cases.size());
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string& name = header[i];
            const std::string& value = fields[i];
            if (name == "scenario") {
                c.scenario = value;
            } else if (name == "apoapsis") {
                c.apoapsisKm = numberIn(value, where);
            } else if (name == "heading") {
                c.heading = numberIn(value, where);
            } else if (name == "payload") {
                // An empty payload field means the scenario's own payload.
                c.payloadKg = value.empty() ? std::nullopt : std::optional(numberIn(value, where));
            } else {
                const std::optional<int> mode = guidanceModeNamed(value);
                if (!mode) throw sim::Error(where + ": \"" + value + "\" is not a guidance mode");
                c.guidanceMode = *mode;
            }
        }
        cases.push_back(c);
    }
    if (cases.empty()) throw sim::Error(file.string() + ": no cases");
    return cases;
}

Dispersions readDispersions(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw sim::Error(file.string() + ": cannot read the dispersion file");
    Dispersions d;
    // Quantities the file does not name keep the defaults of Dispersions; a repeated name keeps
    // its last line.
    const std::map<std::string, Distribution*> fields = {{"thrust", &d.thrust},
                                                         {"isp", &d.isp},
                                                         {"propellant", &d.propellant},
                                                         {"dry_mass", &d.dryMass},
                                                         {"payload_mass", &d.payloadMass},
                                                         {"azimuth", &d.azimuth}};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        // Text after ';' is a comment. Example line: thrust = normal 0.02.
        line = trimmed(line.substr(0, line.find(';')));
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) throw sim::Error(where + ": expected \"name = shape spread\"");
        const std::string name = trimmed(line.substr(0, eq));
        const auto field = fields.find(name);
        if (field == fields.end()) {
            throw sim::Error(where + ": unknown quantity \"" + name +
                             "\" (thrust, isp, propellant, dry_mass, payload_mass, azimuth)");
        }
        std::istringstream value(line.substr(eq + 1));
        Distribution dist;
        std::string spread, rest;
        // A missing spread leaves the string empty, which numberIn rejects; any fourth word is
        // reported as unexpected.
        value >> dist.shape >> spread >> rest;
        if (dist.shape != "normal" && dist.shape != "uniform")
            throw sim::Error(where + ": \"" + dist.shape +
                             "\" is not a distribution (normal, uniform)");
        if (!rest.empty()) throw sim::Error(where + ": unexpected \"" + rest + "\"");
        dist.spread = numberIn(spread, where);
        if (dist.spread < 0.0) throw sim::Error(where + ": a spread cannot be negative");
        *field->second = dist;
    }
    return d;
}

VehicleDispersion drawDispersion(const Dispersions& d, std::uint64_t seed, int draw) {
    // The stream depends on both seed and draw, so draw k gets the same factors whatever the
    // number of runs.
    DrawStream stream(mixed(seed) ^ mixed(static_cast<std::uint64_t>(draw) + 1));
    VehicleDispersion v;
    // Drawn in this fixed order from one stream, so reordering these lines changes every dispersed
    // case of a seed. Thrust, isp and the masses become factors around 1, while azimuth is an
    // offset around 0.
    v.thrust = 1.0 + stream.deviation(d.thrust);
    v.isp = 1.0 + stream.deviation(d.isp);
    v.propellant = 1.0 + stream.deviation(d.propellant);
    v.dryMass = 1.0 + stream.deviation(d.dryMass);
    v.payloadMass = 1.0 + stream.deviation(d.payloadMass);
    v.azimuth = stream.deviation(d.azimuth);
    return v;
}

std::vector<BatchCase> dispersionCases(const BatchCase& nominal, const std::vector<int>& modes,
                                       const Dispersions& dispersions, std::uint64_t seed,
                                       int runs) {
    std::vector<BatchCase> cases;
    // Draw-major order: with 2 modes, indices 0 and 1 are draw 0 in each mode, so every mode flies
    // the same dispersed vehicle.
    for (int draw = 0; draw < runs; ++draw) {
        const VehicleDispersion dispersion = drawDispersion(dispersions, seed, draw);
        for (int mode : modes) {
            BatchCase c = nominal;
            c.index = static_cast<int>(cases.size());
            c.guidanceMode = mode;
            c.draw = draw;
            c.dispersion = dispersion;
            cases.push_back(c);
        }
    }
    return cases;
}

// Deals the cases round-robin by index, and shard numbers start at 1, hence shard - 1. Example: 10
// cases in 3 shards give shard 1 the indices 0, 3, 6 and 9, and shard 3 the indices 2, 5 and 8.
std::vector<BatchCase> shardOf(const std::vector<BatchCase>& cases, int shard, int shards) {
    std::vector<BatchCase> mine;
    for (const BatchCase& c : cases) {
        if (c.index % shards == shard - 1) mine.push_back(c);
    }
    return mine;
}

}  // namespace app
