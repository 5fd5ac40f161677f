/*
 * Writes flight results as rows of a fixed 25-column CSV and reads them back. resultFileText
 * writes "# key=value" lines, then kHeader, then one resultRow per case. readResultFile reverses
 * this: it takes the header as proof of the format and hands each later row to readResultRow.
 * Numbers carry 17 significant digits and text fields are quoted, so splitRow and toNumber read
 * back exactly the written values. The achieved-value columns of an unflown case are left empty,
 * and the reader fills them only when the error column is empty.
 */
#include "batch_case.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "launcher.h"
#include "runtime/error.h"

namespace app {

namespace {

// Column order is the contract between resultRow and readResultRow: the reader addresses fields by
// position, f[0] to f[24]. A new column must therefore go into the header, the writer and the
// reader together.
constexpr const char* kHeader =
    "index,scenario,target apoapsis [km],heading [deg],guidance,payload [kg],draw,thrust "
    "factor,isp factor,propellant factor,dry mass factor,payload factor,azimuth error "
    "[deg],apoapsis [km],periapsis [km],inclination [deg],target inclination [deg],propellant "
    "[kg],propellant [%],max q [kPa],max acceleration [m/s^2],reached orbit,pass,cut-off,error";
// The number of names in kHeader; readResultRow rejects a row with any other count.
constexpr int kColumns = 25;

// Every digit a double needs: a merged batch reads back exactly what its workers wrote.
std::string number(double value) {
    // Room for the longest %.17g output, such as -1.2345678901234567e-308 at 24 characters.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Text fields are quoted, with quotes doubled.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Example: a"b becomes "a""b", which splitRow turns back into a"b.
    for (char c : text) out += c == '"' ? "\"\"" : std::string(1, c);
    return out + "\"";
}

// The inverse of quoted. A comma inside quotes stays in the field, a doubled quote inside quotes
// becomes one quote, and the quote characters themselves are dropped. It starts with one empty
// field, so an empty line gives one field and a,,b gives three.
std::vector<std::string> splitRow(const std::string& line) {
    std::vector<std::string> fields(1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Looks one character ahead: only a pair of quotes stands for a literal quote, while a
            // lone quote ends the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Parses the whole field as a double. stod throws when there are no digits or the value is out of
// range, and a partial parse like 12km leaves used short of the size. All these cases, and an
// empty field, end in the same sim::Error naming where.
double toNumber(const std::string& text, const std::string& where) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw sim::Error(where + ": \"" + text + "\" is no number");
    return value;
}

}  // namespace

// Both apsides must lie within kApsisTolerance of the target apoapsis, which means a near-circular
// orbit at the target height. Example: for a 250 km target, 251.5 x 248.7 km passes, while 253 x
// 250 km fails on the apoapsis.
bool CaseResult::passed() const {
    return flown() && std::fabs(apoapsisKm - flight.apoapsisKm) <= kApsisTolerance &&
           std::fabs(periapsisKm - flight.apoapsisKm) <= kApsisTolerance &&
           std::fabs(inclination - targetInclination) <= kInclinationTolerance;
}

std::string resultRow(const CaseResult& r) {
    const BatchCase& c = r.flight;
    const VehicleDispersion& d = c.dispersion;
    // The payload column is empty when the case uses the scenario's own payload, which is what
    // readResultRow checks for in f[5].
    std::string row = std::to_string(c.index) + "," + quoted(c.scenario) + "," +
                      number(c.apoapsisKm) + "," + number(c.heading) + "," +
                      guidanceModeName(c.guidanceMode) + "," +
                      (c.payloadKg ? number(*c.payloadKg) : "") + "," + std::to_string(c.draw);
    // Six dispersion factors in the order of columns 7 to 12 of kHeader.
    for (double v : {d.thrust, d.isp, d.propellant, d.dryMass, d.payloadMass, d.azimuth})
        row += "," + number(v);
    for (double v : {r.apoapsisKm, r.periapsisKm, r.inclination, r.targetInclination,
                     r.propellantKg, r.propellantShare, r.maxQ, r.maxAcceleration})
        row += "," + (r.flown() ? number(v) : std::string());
    // Reached orbit and pass are written for people to read. readResultRow skips these columns
    // (f[21] and f[22]) and recomputes both from the values.
    row += std::string(",") + (r.reachedOrbit() ? "yes" : "no") + "," +
           (r.passed() ? "yes" : "no") + "," + quoted(r.cutoff) + "," + quoted(r.error);
    return row;
}

std::string resultFileText(const ResultFile& file) {
    // kind and total always come first, then the notes in their stored order; readResultFile
    // recognises the first two by their key.
    std::string text = "# kind=" + file.kind + "\n# total=" + std::to_string(file.total) + "\n";
    for (const auto& [key, value] : file.notes) text += "# " + key + "=" + value + "\n";
    text += std::string(kHeader) + "\n";
    for (const CaseResult& r : file.results) text += resultRow(r) + "\n";
    return text;
}

CaseResult readResultRow(const std::string& line, const std::string& where) {
    const std::vector<std::string> f = splitRow(line);
    if (static_cast<int>(f.size()) != kColumns) {
        throw sim::Error(where + ": " + std::to_string(f.size()) + " fields, expected " +
                         std::to_string(kColumns));
    }
    CaseResult r;
    BatchCase& c = r.flight;
    c.index = static_cast<int>(toNumber(f[0], where));
    c.scenario = f[1];
    c.apoapsisKm = toNumber(f[2], where);
    c.heading = toNumber(f[3], where);
    const std::optional<int> mode = guidanceModeNamed(f[4]);
    if (!mode) throw sim::Error(where + ": \"" + f[4] + "\" is not a guidance mode");
    c.guidanceMode = *mode;
    if (!f[5].empty()) c.payloadKg = toNumber(f[5], where);
    c.draw = static_cast<int>(toNumber(f[6], where));
    VehicleDispersion& d = c.dispersion;
    // Pointers in the order of columns 7 to 12, so one loop fills all six factors.
    double* dispersed[] = {&d.thrust,  &d.isp,         &d.propellant,
                           &d.dryMass, &d.payloadMass, &d.azimuth};
    for (int i = 0; i < 6; ++i) *dispersed[i] = toNumber(f[7 + i], where);
    // cutoff and error are read before the achieved values because flown() tests error: an unflown
    // row has empty achieved fields, which toNumber would reject.
    r.cutoff = f[23];
    r.error = f[24];
    // Same order as columns 13 to 20 in kHeader and in resultRow.
    double* achieved[] = {&r.apoapsisKm,   &r.periapsisKm,     &r.inclination, &r.targetInclination,
                          &r.propellantKg, &r.propellantShare, &r.maxQ,        &r.maxAcceleration};
    if (r.flown()) {
        for (int i = 0; i < 8; ++i) *achieved[i] = toNumber(f[13 + i], where);
    }
    return r;
}

ResultFile readResultFile(const std::string& text, const std::string& fileName) {
    ResultFile file;
    std::istringstream in(text);
    int lineNumber = 0;
    bool headerSeen = false;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        if (line.empty()) continue;
        // A line starting with "# " is a comment wherever it appears, even after the header. One
        // without '=' is skipped, and a repeated kind or total keeps its last value.
        if (line.rfind("# ", 0) == 0) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(2, eq - 2), value = line.substr(eq + 1);
            if (key == "kind") {
                file.kind = value;
            } else if (key == "total") {
                file.total = static_cast<int>(toNumber(value, where));
            } else {
                file.notes.emplace_back(key, value);
            }
            continue;
        }
        // The first line that is neither empty nor a comment must equal kHeader exactly; every
        // line after it is a result row.
        if (!headerSeen) {
            if (line != kHeader) throw sim::Error(where + ": not the header of a result file");
            headerSeen = true;
            continue;
        }
        file.results.push_back(readResultRow(line, where));
    }
    // An empty file, or one holding only comments, ends here.
    if (!headerSeen) throw sim::Error(fileName + ": no result header (is it a result file?)");
    return file;
}

}  // namespace app
