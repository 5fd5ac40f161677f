/*
 * Builds scenario text as strings: vessel blocks on the pad, in the low orbit or at a given state,
 * wrapped into the environment, focus and ships sections. It also extracts a vessel's block from
 * saved text. Doubles are written to 17 significant digits, so positions and dates round-trip
 * exactly.
 */
#include "support/scenario_text.h"

#include <sstream>

namespace support {

namespace {

// Slot 3 gives −80.6041 + 3 · 0.0002 = −80.6035°.
constexpr double kPadSlot = 0.0002;  // longitude between neighbours on the pad [deg]

std::string Exactly(const VECTOR3& v) {
    std::ostringstream text;
    // 17 significant digits are enough for any double to read back to the same value.
    text.precision(17);
    text << v.x << " " << v.y << " " << v.z;
    return text.str();
}

}  // namespace

std::string Scenario(const std::string& ships, const std::string& focus, double date) {
    std::ostringstream text;
    text.precision(17);
    text << "BEGIN_ENVIRONMENT\n  System Sol\n  Date MJD " << date << "\nEND_ENVIRONMENT\n";
    // An empty focus name leaves the focus section out altogether.
    if (!focus.empty()) text << "BEGIN_FOCUS\n  Ship " << focus << "\nEND_FOCUS\n";
    text << "BEGIN_SHIPS\n" << ships << "END_SHIPS\n";
    return text.str();
}

std::string PadShip(const std::string& name, const std::string& className, int slot,
                    const std::string& lines) {
    // std::to_string writes six decimals, so slot 3 appears as "-80.603500". PRPLEVEL fills tanks
    // 0 and 1. `lines` must end each of its lines with a newline.
    return name + ":" + className + "\n  STATUS Landed Earth\n  POS " +
           std::to_string(kPadLongitude + kPadSlot * slot) + " " + std::to_string(kPadLatitude) +
           "\n  HEADING " + std::to_string(kPadHeading) + "\n  PRPLEVEL 0:1 1:1\n" + lines +
           "END\n";
}

std::string OrbitShip(const std::string& name, const std::string& className,
                      const std::string& lines) {
    return FlyingShip(name, className, Exactly(_V(kLowOrbitRadius, 0, 0)),
                      Exactly(_V(0, 0, kLowOrbitSpeed)), lines);
}

std::string FlyingShip(const std::string& name, const std::string& className,
                       const std::string& position, const std::string& velocity,
                       const std::string& lines) {
    return name + ":" + className + "\n  STATUS Orbiting Earth\n  RPOS " + position + "\n  RVEL " +
           velocity + "\n" + lines + "END\n";
}

std::string ShipBlock(const std::string& name, const std::string& className, const VESSELSTATUS& vs,
                      const std::string& lines) {
    // AROT 0 0 0 aligns the axes with the global ones and comes before the caller's lines.
    return FlyingShip(name, className, Exactly(vs.rpos), Exactly(vs.rvel),
                      "  AROT 0 0 0\n" + lines);
}

std::vector<std::string> SavedBlock(const std::string& saved, const std::string& vessel) {
    std::istringstream text(saved);
    std::vector<std::string> block;
    bool inside = false;
    for (std::string line; std::getline(text, line);) {
        // Saved text may carry CRLF line endings, so a trailing carriage return is dropped before
        // comparing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The header is matched by the prefix "name:", so "A" matches "A:Tests/Probe" but not
        // "AB:…". Lines before the header are skipped.
        if (line.rfind(vessel + ":", 0) == 0) {
            inside = true;
        } else if (inside && line == "END") {
            break;
        } else if (inside) {
            block.push_back(line);
        }
    }
    return block;
}

}  // namespace support
