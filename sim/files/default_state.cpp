// The host's default vessel lines: reading them into a VESSELSTATUS2, applying that, and
// writing them when a scenario is saved.
#include <cmath>
#include <cstdio>
#include <sstream>

#include "files/scenario_cursor.h"
#include "files/scenario_writer.h"
#include "files/text.h"
#include "physics/state_bounds.h"
#include "runtime/celestial.h"
#include "runtime/world.h"
#include "vessel/host_vessel.h"
#include "vessel/docking.h"
#include "vessel/thruster_levels.h"
#include "vessel/vessel_load.h"

namespace sim {

namespace {

// The bound is on the squared rate, so rotation below 1e-4 rad/s is left unsaved.
constexpr double kMinSavedAngularRate2 = 1e-8;  // |ω|² below which VROT is not written [rad²/s²]
// The tank index meaning every tank. FUEL lines store it, and applyStatus2 applies such an entry's
// level to all tanks.
constexpr DWORD kAllResources = static_cast<DWORD>(-1);
constexpr int kLevelDecimals = 6;  // PRPLEVEL and THLEVEL

constexpr double kUnbounded = HUGE_VAL;  // angles and levels: any finite value

// The largest magnitude a line's values may have, and what a line beyond it is: the range of
// states the host keeps vessels within.
struct Bound {
    double limit = kUnbounded;
    // The text appended to the failure message after "unreadable <name> line: ".
    const char* beyond = "";
};

// Used for POS, HEADING and AROT, whose angles have no range check.
const Bound kNoBound{};
const Bound kDistanceBound{physics::kMaxDistance, "farther than 1e15 m"};
const Bound kSpeedBound{physics::kMaxSpeed, "faster than light"};
// The rate limit is in rad/s, but VROT lines give degrees per second. It is therefore scaled by
// DEG before being compared with the line's magnitude.
const Bound kRotationBound{physics::kMaxRotationRate * DEG,  // [deg/s]
                           "turning faster than 1000 rad/s"};

// Folds hypot over the values, giving the Euclidean length. For 3, 4, 12 the steps give 3, then 5,
// then 13.
double magnitude(const std::vector<double>& n) {
    double length = 0.0;
    for (const double v : n) length = std::hypot(length, v);  // without overflow on the way
    return length;
}

// The first `count` numbers of a line's values, and whether nothing but blanks follows them (a
// decimal comma in the last one, "28,6", reads as 28 and leaves ",6").
struct Numbers {
    std::vector<double> values;
    bool complete = true;
};

// Gives nullopt when fewer than count numbers can be read. Numbers or text beyond them make
// complete false, as "1 2 3 4" does for a count of 3.
std::optional<Numbers> numbers(std::string_view rest, std::size_t count) {
    std::istringstream in{std::string(rest)};
    Numbers n{std::vector<double>(count)};
    for (double& v : n.values) {
        if (!(in >> v)) return std::nullopt;
    }
    n.complete = (in >> std::ws).eof();
    return n;
}

// Reads three values, and every caller passes a three-number line.
VECTOR3 vec(const std::vector<double>& n, double scale = 1.0) {
    return _V(n[0] * scale, n[1] * scale, n[2] * scale);
}

// Only Earth is known. Any other name gives null, which readStatus reports as an unknown body.
OBJHANDLE bodyByName(std::string_view name) {
    return text::equalsNoCase(name, kEarthName) ? earthHandle() : nullptr;
}

// A level that is not a finite number is as unreadable as a missing one, as the other lines'
// numbers are: it would turn the vessel's state into no numbers at all. A tank's level is its
// share of the capacity: beyond 0..1 the vessel's mass could outgrow any number, or vanish.
bool isThrusterLevel(double level) {
    return std::isfinite(level);
}
bool isPropellantLevel(double level) {
    // A NaN fails both comparisons, so it is rejected here too.
    return level >= 0.0 && level <= 1.0;
}

// "index:level" tokens of PRPLEVEL and THLEVEL; `complete` turns false for a token with text
// after its level ("0:1.O" reads as 1).
template <typename Spec>
bool indexLevels(std::string_view rest, std::vector<Spec>& out, bool (*acceptable)(double),
                 bool& complete) {
    std::istringstream in{std::string(rest)};
    std::string token;
    while (in >> token) {
        unsigned index = 0;
        double level = 0.0;
        int used = 0;
        // %n stores how many characters the two fields used and does not count toward sscanf's
        // result of 2. One bad token or unacceptable level fails the whole line.
        if (std::sscanf(token.c_str(), "%u:%lf%n", &index, &level, &used) != 2 ||
            !acceptable(level))
            return false;
        // For example, "0:1.O" uses 3 of its 5 characters, so complete turns false but the level 1
        // is kept.
        if (static_cast<std::size_t>(used) != token.size()) complete = false;
        out.push_back(Spec{index, level});
    }
    return true;
}

constexpr const char* kTextAfterValues = "text after the values";

// Parses one default scenario line into status and, when load is given, into that record's level
// lists, docks, attachment and errors. Keys match as prefixes in the order run tests them, and the
// first key that begins the line claims it. After run, unread_ is nullopt for a line that was
// fully taken, ignored on purpose, or failed. It is empty for an unknown key and holds a reason
// for trailing text.
class LineParser {
  public:
    LineParser(std::string_view line, VESSELSTATUS2& status, VesselLoad* load)
        : line_(text::trim(line)), status_(status), load_(load) {}

    void run() {
        if (key("STATUS")) return readStatus();
        if (key("BASE")) return;  // the headless host has no surface bases; POS places the vessel
        if (key("POS"))
            return readVector("POS", 2, kNoBound, [&](auto& n) {
                // POS gives longitude, then latitude, in degrees.
                status_.surf_lng = n[0] * RAD;
                status_.surf_lat = n[1] * RAD;
            });
        if (key("HEADING"))
            return readVector("HEADING", 1, kNoBound,
                              [&](auto& n) { status_.surf_hdg = n[0] * RAD; });
        if (key("PRPLEVEL"))
            return readLevels("PRPLEVEL", load_ ? &load_->fuel : nullptr, VS_FUELLIST,
                              isPropellantLevel);
        if (key("FUEL")) return readFuel();
        if (key("THLEVEL"))
            return readLevels("THLEVEL", load_ ? &load_->thrusters : nullptr, VS_THRUSTLIST,
                              isThrusterLevel);
        // Accepted and ignored, like the radio keys below. unread_ stays unset, so these lines are
        // not recorded as unread.
        if (key("ENGINE_MAIN") || key("ENGINE_HOVR")) return;
        if (key("DOCKINFO")) return readDockInfo();
        if (key("RPOS"))
            return readVector("RPOS", 3, kDistanceBound, [&](auto& n) { status_.rpos = vec(n); });
        if (key("RVEL"))
            return readVector("RVEL", 3, kSpeedBound, [&](auto& n) { status_.rvel = vec(n); });
        if (key("AROT"))
            return readVector("AROT", 3, kNoBound, [&](auto& n) { status_.arot = vec(n, RAD); });
        if (key("VROT"))
            return readVector("VROT", 3, kRotationBound,
                              [&](auto& n) { status_.vrot = vec(n, RAD); });
        if (key("ALT"))
            return readVector("ALT", 1, kDistanceBound, [&](auto& n) { status_.vrot.x = n[0]; });
        if (key("ELEMENTS")) return fail("ELEMENTS lines are not supported; give RPOS and RVEL");
        if (key("RCSMODE")) return readAttitudeMode();
        if (key("IDS") || key("NAVFREQ") || key("XPDR") || key("AFCMODE"))
            return;  // radios and control modes the headless host does not model
        if (key("ATTACHED")) return readAttached();
        if (key("FLIGHTDATA")) return;
        // An empty string, rather than nullopt, marks a key the host does not know, so that
        // parseDefaultLine records the line.
        unread_ = "";  // a key the host does not know
    }

    // Why the line was not understood: empty for an unknown key, else what was left unread.
    const std::optional<std::string>& unread() const { return unread_; }

  private:
    // On a match, rest_ becomes the trimmed text after the key. A failed match leaves rest_ as it
    // was.
    bool key(std::string_view k) {
        if (!text::startsWithNoCase(line_, k)) return false;
        rest_ = text::trim(line_.substr(k.size()));
        return true;
    }

    // Without a load, the message only becomes a warning to the active world, if there is one.
    // With a load, only the vessel's first failure is kept, prefixed by the cursor's location.
    // fail never sets unread_.
    void fail(const std::string& what) {
        const std::string vessel = load_ ? "vessel " + text::quoted(load_->vesselName) + ": " : "";
        const std::string message = vessel + what + " (" + text::quoted(line_) + ")";
        if (load_ == nullptr) {
            if (World* w = activeWorld()) w->warn(message);
        } else if (load_->error.empty()) {
            load_->error = load_->cursor->location() + ": " + message;
        }
    }

    template <typename Apply>
    void readVector(const char* name, std::size_t count, const Bound& bound, Apply apply) {
        const auto n = numbers(rest_, count);
        if (!n) return fail(std::string("unreadable ") + name + " line");
        // Written as a negation so that a NaN magnitude, for which every comparison is false, is
        // rejected as well.
        if (!(magnitude(n->values) <= bound.limit))
            return fail(std::string("unreadable ") + name + " line: " + bound.beyond);
        if (!n->complete) unread_ = kTextAfterValues;
        apply(n->values);
    }

    void readStatus() {
        char state[32] = {}, body[64] = {};
        // The widths 31 and 63 keep each word within its buffer, leaving room for the terminator.
        if (std::sscanf(std::string(rest_).c_str(), "%31s %63s", state, body) != 2)
            return fail("unreadable STATUS line");
        if (text::equalsNoCase(state, "Landed")) {
            status_.status = 1;
        } else if (text::equalsNoCase(state, "Orbiting")) {
            status_.status = 0;
        } else {
            // An unknown state returns before rbody is set. An unknown body, by contrast, still
            // sets rbody to null after failing.
            return fail(std::string("unknown status \"") + state +
                        "\" (expected Landed or Orbiting)");
        }
        status_.rbody = bodyByName(body);
        if (status_.rbody == nullptr) fail(std::string("unknown body \"") + body + "\"");
    }

    template <typename Spec>
    void readLevels(const char* name, std::vector<Spec>* list, DWORD flag,
                    bool (*acceptable)(double)) {
        // Tokens go to a local list first, so a bad token leaves the load's list unchanged. A line
        // with no tokens still notes the flag.
        std::vector<Spec> parsed;
        bool complete = true;
        if (!indexLevels(rest_, parsed, acceptable, complete))
            return fail(std::string("unreadable ") + name + " line");
        if (!complete) unread_ = kTextAfterValues;
        // Appends, so several PRPLEVEL and FUEL lines accumulate. applyStatus2 applies them in
        // order, and for any one tank the later entry wins.
        if (list != nullptr) list->insert(list->end(), parsed.begin(), parsed.end());
        noteList(flag);
    }

    void readFuel() {
        const auto n = numbers(rest_, 1);
        if (!n || !isPropellantLevel(n->values.front())) return fail("unreadable FUEL line");
        if (!n->complete) unread_ = kTextAfterValues;
        if (load_) load_->fuel.push_back({kAllResources, n->values.front()});
        noteList(VS_FUELLIST);
    }

    // status points into the load's vectors. The counts and data pointers are therefore refreshed
    // after every append, since insert or push_back may move the storage. Without a load, status
    // is not touched.
    void noteList(DWORD flag) {
        if (load_ == nullptr) return;
        status_.flag |= flag;
        status_.nfuel = static_cast<DWORD>(load_->fuel.size());
        status_.fuel = load_->fuel.data();
        status_.nthruster = static_cast<DWORD>(load_->thrusters.size());
        status_.thruster = load_->thrusters.data();
    }

    void readAttached() {
        unsigned own = 0, parent = 0;
        int used = 0;
        const std::string rest(rest_);
        // %n is set only when the comma after the two numbers matched, so used is 0 when the comma
        // is missing. For example, "0:1,Station" gives used 4 and the parent name "Station".
        if (std::sscanf(rest.c_str(), "%u:%u,%n", &own, &parent, &used) < 2 || used == 0) {
            return fail("unreadable ATTACHED line");
        }
        const std::string parentName(
            text::trim(std::string_view(rest).substr(static_cast<std::size_t>(used))));
        if (parentName.empty()) return fail("ATTACHED line without a parent vessel");
        if (load_ != nullptr)
            load_->attachment =
                PendingAttachment{own, parent, parentName, load_->cursor->location()};
    }

    void readAttitudeMode() {
        const auto n = numbers(rest_, 1);
        // A missing or unreadable number becomes -1, which matches no mode. Past the check, n is
        // therefore known to hold a value.
        const double mode = n ? n->values.front() : -1.0;
        if (mode != RCS_NONE && mode != RCS_ROT && mode != RCS_LIN)
            return fail("unreadable RCSMODE line (0 off, 1 rotation, 2 translation)");
        if (!n->complete) unread_ = kTextAfterValues;
        if (load_ != nullptr) load_->attitudeMode = static_cast<int>(mode);
    }

    // "<own port>:<mate's port>,<mate>" entries separated by blanks.
    void readDockInfo() {
        std::vector<PendingDock> entries;
        std::istringstream in{std::string(rest_)};
        for (std::string word; in >> word;) {
            unsigned own = 0, mate = 0;
            int used = 0;
            // The comma must be followed by at least one character, so "0:1," alone is unreadable.
            // One bad entry rejects the whole line, and none of its entries are kept.
            if (std::sscanf(word.c_str(), "%u:%u,%n", &own, &mate, &used) < 2 || used == 0 ||
                static_cast<std::size_t>(used) >= word.size())
                return fail("unreadable DOCKINFO line");
            // Without a load the location is left empty. The entries are then parsed only to check
            // the line.
            entries.push_back({own, mate, word.substr(static_cast<std::size_t>(used)),
                               load_ != nullptr ? load_->cursor->location() : std::string()});
        }
        if (load_ != nullptr)
            load_->docks.insert(load_->docks.end(), entries.begin(), entries.end());
    }

    // line_ and rest_ view the caller's text, so a LineParser must not outlive the line it was
    // built from.
    std::string_view line_;
    std::string_view rest_;
    VESSELSTATUS2& status_;
    VesselLoad* load_;
    std::optional<std::string> unread_;
};

std::string vectorText(const VECTOR3& v, int decimals, double scale = 1.0) {
    return formatFixed(v.x * scale, decimals) + " " + formatFixed(v.y * scale, decimals) + " " +
           formatFixed(v.z * scale, decimals);
}

// Finds the position of p in list by pointer identity. Gives list.size() when p is not there.
std::size_t indexIn(const std::vector<std::unique_ptr<AttachmentRecord>>& list,
                    const AttachmentRecord* p) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == p) return i;
    }
    return list.size();
}

}  // namespace

// Starts with both reset flags set, so applying a loaded status first empties every tank and
// zeroes every thruster, and only then applies the listed levels.
VesselLoad::VesselLoad() {
    status.version = 2;
    status.flag = VS_FUELRESET | VS_FUELLIST | VS_THRUSTRESET | VS_THRUSTLIST | VS_DOCKINFOLIST;
    status.port = -1;
}

// A null line does nothing. A line is recorded as unread only when there is a load, the parser
// left something unread, and the cursor does not report the line as taken. A line number already
// recorded last is not recorded again.
void parseDefaultLine(const char* line, VESSELSTATUS2& status, VesselLoad* load) {
    if (line == nullptr) return;
    LineParser parser(line, status, load);
    parser.run();
    if (load == nullptr || !parser.unread() || load->cursor->taken()) return;
    const int number = load->cursor->lineNumber();
    if (!load->unread.empty() && load->unread.back().number == number) return;  // offered twice
    load->unread.push_back({number, std::string(text::trim(line)), *parser.unread()});
}

// The resets run before the lists so the listed levels survive them. A fuel entry sets a tank's
// mass to level times capacity, so 0.5 of 800 kg gives 400 kg. The all-resources index sets every
// tank, and an index past the last tank matches none.
void applyStatus2(HostVessel& vessel, const VESSELSTATUS2& vs) {
    if ((vs.flag & VS_FUELRESET) != 0) {
        for (const auto& tank : vessel.tanks) tank->mass = 0.0;
    }
    if ((vs.flag & VS_FUELLIST) != 0 && vs.fuel != nullptr) {
        for (DWORD i = 0; i < vs.nfuel; ++i) {
            const auto& f = vs.fuel[i];
            for (std::size_t t = 0; t < vessel.tanks.size(); ++t) {
                if (f.idx == kAllResources || f.idx == t)
                    vessel.tanks[t]->mass = f.level * vessel.tanks[t]->maxMass;
            }
        }
    }
    if ((vs.flag & VS_THRUSTRESET) != 0) {
        for (const auto& th : vessel.thrusters) th->permanentLevel = th->effectiveLevel = 0.0;
    }
    if ((vs.flag & VS_THRUSTLIST) != 0 && vs.thruster != nullptr) {
        for (DWORD i = 0; i < vs.nthruster; ++i) {
            // Thruster entries whose index lies beyond the vessel's thrusters are skipped.
            if (vs.thruster[i].idx < vessel.thrusters.size()) {
                setPermanentLevel(*vessel.thrusters[vs.thruster[i].idx], vs.thruster[i].level);
            }
        }
    }
    // The kinematic part is handed on in the VESSELSTATUS form, with surface longitude, latitude
    // and heading packed into vdata[0]. writeDefaultState reads them back from the same place.
    VESSELSTATUS kinematic{};
    kinematic.rbody = vs.rbody;
    kinematic.base = vs.base;
    kinematic.port = vs.port;
    kinematic.status = vs.status;
    kinematic.rpos = vs.rpos;
    kinematic.rvel = vs.rvel;
    kinematic.vrot = vs.vrot;
    kinematic.arot = vs.arot;
    kinematic.vdata[0] = _V(vs.surf_lng, vs.surf_lat, vs.surf_hdg);
    vessel.iface->DefSetState(&kinematic);
}

// Does nothing when scn is not a scenario being written. A landed vessel is saved by surface
// position, heading, ALT and AROT. Any other vessel is saved by RPOS, RVEL and AROT, with VROT
// added only while it turns. Angles and rates are converted to degrees, and the body is always
// Earth.
void writeDefaultState(const HostVessel& vessel, FILEHANDLE scn) {
    ScenarioWriter* out = fileFromHandle<ScenarioWriter>(scn);
    if (out == nullptr) return;
    VESSELSTATUS vs{};
    vessel.iface->GetStatus(vs);
    const std::string body = kEarthName;
    if (vs.status == 1) {
        out->item("STATUS", "Landed " + body);
        out->item("POS",
                  formatFixed(vs.vdata[0].x * DEG, 7) + " " + formatFixed(vs.vdata[0].y * DEG, 7));
        out->item("HEADING", formatFixed(vs.vdata[0].z * DEG, 2));
        out->item("ALT", formatFixed(vs.vrot.x, 3));
        out->item("AROT", vectorText(vs.arot, 3, DEG));
    } else {
        out->item("STATUS", "Orbiting " + body);
        out->item("RPOS", vectorText(vs.rpos, 3));
        out->item("RVEL", vectorText(vs.rvel, 4));
        out->item("AROT", vectorText(vs.arot, 3, DEG));
        if (dotp(vs.vrot, vs.vrot) > kMinSavedAngularRate2)
            out->item("VROT", vectorText(vs.vrot, 4, DEG));
    }
    for (std::size_t i = 0; i < vessel.parentPoints.size(); ++i) {
        const AttachmentRecord& own = *vessel.parentPoints[i];
        if (own.connected == nullptr) continue;
        // The number after the colon is the mate's position among the parent's child points.
        // indexIn gives that list's size when the mate is not among them.
        out->item("ATTACHED", std::to_string(i) + ":" +
                                  std::to_string(indexIn(own.connected->childPoints, own.mate)) +
                                  "," + own.connected->name);
    }
    // A mode line is written only for modes other than RCS_ROT.
    if (vessel.pilot.attitudeMode != RCS_ROT)
        out->item("RCSMODE", std::to_string(vessel.pilot.attitudeMode));
    std::string docked;
    for (std::size_t i = 0; i < vessel.docks.size(); ++i) {
        const DockRecord& port = *vessel.docks[i];
        if (port.mate == nullptr) continue;
        docked += " " + std::to_string(i) + ":" + std::to_string(dockIndex(*port.matePort)) + "," +
                  port.mate->name;
    }
    // Levels other than zero, as the host writes them. One so small that six decimals write it
    // as zero is left out like a zero: it reads back as none, and the next save would lack it.
    std::string levels;
    const auto addLevel = [&](std::size_t index, double level) {
        const std::string text = formatFixed(level, kLevelDecimals);
        // For example, 4e-7 formats as 0.000000 and is dropped, while 6e-7 formats as 0.000001 and
        // is kept.
        if (text != formatFixed(0.0, kLevelDecimals))
            levels += " " + std::to_string(index) + ":" + text;
    };
    for (std::size_t i = 0; i < vessel.tanks.size(); ++i) {
        const TankRecord& tank = *vessel.tanks[i];
        // Empty tanks and tanks without capacity are skipped, which also keeps the division away
        // from zero.
        if (tank.maxMass > 0.0 && tank.mass > 0.0) addLevel(i, tank.mass / tank.maxMass);
    }
    // substr(1) drops the blank that leads the first entry.
    if (!levels.empty()) out->item("PRPLEVEL", levels.substr(1));
    levels.clear();
    for (std::size_t i = 0; i < vessel.thrusters.size(); ++i)
        addLevel(i, vessel.thrusters[i]->permanentLevel);
    if (!levels.empty()) out->item("THLEVEL", levels.substr(1));
    if (!docked.empty()) out->item("DOCKINFO", docked.substr(1));
}

}  // namespace sim

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    if (status == nullptr) return;
    auto* vs = static_cast<VESSELSTATUS2*>(status);
    sim::World* w = sim::activeWorld();
    // The load record is used only when status is the active load's own status. Any other status
    // is parsed without one, so levels, docks and attachments are dropped and failures become
    // world warnings.
    sim::VesselLoad* load = w != nullptr && w->activeLoad != nullptr && &w->activeLoad->status == vs
                                ? w->activeLoad
                                : nullptr;
    sim::parseDefaultLine(line, *vs, load);
}

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    sim::writeDefaultState(*vessel, scn);
}

// A null status is ignored.
void VESSEL::DefSetStateEx(const void* status) const {
    if (status != nullptr) sim::applyStatus2(*vessel, *static_cast<const VESSELSTATUS2*>(status));
}
