/*
 * Turns a parsed scenario into vessels in the world, and creates single vessels from a status
 * record. Loading runs in phases: each ship block is constructed and its lines fed through a
 * ScenarioCursor to the module's clbkLoadStateEx or to the default parser. Attachments and docks
 * are bound once every vessel exists, then environment and focus are set, post-creation runs and
 * listeners are called. The vessel count taken before loading marks where the scenario's vessels
 * start, so a failure removes just those. Unread-line warnings come last.
 */
#include "files/scenario_loader.h"

#include <set>

#include "files/scenario_cursor.h"
#include "files/scenario_file.h"
#include "files/scenario_saver.h"
#include "files/text.h"
#include "physics/date.h"
#include "runtime/error.h"
#include "runtime/world.h"
#include "vessel/attachments.h"
#include "vessel/docking.h"
#include "vessel/pilot_controls.h"
#include "vessel/thruster_levels.h"
#include "vessel/vessel_load.h"

namespace sim {

namespace {

// Host-side scenario reading for a vessel without callbacks: every line to the default parser.
void defaultLoadState(ScenarioCursor& cursor, VesselLoad& load) {
    while (const char* line = cursor.nextLine()) parseDefaultLine(line, load.status, &load);
}

// What loadShip leaves for the later phases, which need every vessel of the scenario to exist.
struct LoadedVessel {
    HostVessel* vessel;
    std::optional<PendingAttachment> attachment;
    std::vector<PendingDock> docks;
    // Saved levels of thrusters that did not exist yet when the state was applied: a module
    // may create thrusters in clbkPostCreation (the core its booster engine), and their levels
    // would otherwise be lost with every save and load.
    std::vector<VESSELSTATUS2::THRUSTSPEC> laterThrusterLevels;
    std::vector<UnreadLine> unread;
};

// With 4 thrusters at load time, a saved level for index 5 is kept here; if post-creation brings
// the count to 6, applyLaterThrusterLevels then sets it.
std::vector<VESSELSTATUS2::THRUSTSPEC> levelsBeyond(const VesselLoad& load, std::size_t count) {
    std::vector<VESSELSTATUS2::THRUSTSPEC> later;
    for (const auto& spec : load.thrusters) {
        if (spec.idx >= count) later.push_back(spec);
    }
    return later;
}

// Levels whose thruster still does not exist after post-creation are dropped.
void applyLaterThrusterLevels(const LoadedVessel& loaded) {
    const auto& thrusters = loaded.vessel->thrusters;
    for (const auto& spec : loaded.laterThrusterLevels) {
        if (spec.idx < thrusters.size()) setPermanentLevel(*thrusters[spec.idx], spec.level);
    }
}

// Names are checked against the world, including vessels loaded earlier from the same scenario, so
// a duplicate name fails at its header line.
LoadedVessel loadShip(World& world, const ScenarioFile& scenario, const ShipBlock& ship) {
    const std::string where = scenario.source + ":" + std::to_string(ship.headerLine);
    if (world.nameInUse(ship.name))
        throw Error(where + ": a vessel named " + text::quoted(ship.name) + " already exists");
    auto vessel = [&] {
        try {
            return world.construct(ship.name, ship.className);
        } catch (const Error& e) {
            throw Error(where + ": " + e.what());
        }
    }();
    VesselLoad load;
    load.vesselName = ship.name;
    ScenarioCursor cursor(scenario.source, ship.lines);
    load.cursor = &cursor;
    // activeLoad points at this load only while the state callback runs; if the callback throws,
    // loadScenarioFile clears it.
    world.activeLoad = &load;
    if (VESSEL2* v2 = vessel->callbacks()) {
        v2->clbkLoadStateEx(cursor.handle(), &load.status);
    } else {
        defaultLoadState(cursor, load);
    }
    world.activeLoad = nullptr;
    // An error recorded during reading is raised only after the callback returns, with activeLoad
    // already cleared.
    if (!load.error.empty()) throw Error(load.error);
    if (VESSEL2* v2 = vessel->callbacks()) {
        v2->clbkSetStateEx(&load.status);
    } else {
        applyStatus2(*vessel, load.status);
    }
    if (load.attitudeMode) setAttitudeMode(*vessel, *load.attitudeMode);
    // Counted after the state is applied, so thrusters created by the state itself are not
    // postponed.
    auto later = levelsBeyond(load, vessel->thrusters.size());
    return {&world.insert(std::move(vessel)), load.attachment, load.docks, std::move(later),
            std::move(load.unread)};
}

// The key a scenario line begins with, in lower case.
std::string keyOf(std::string_view line) {
    // "  THLEVEL 0 1.0" gives "thlevel"; a line with no blank gives the whole trimmed line in
    // lower case.
    line = text::trim(line);
    return text::toLower(line.substr(0, line.find_first_of(" \t")));
}

std::string describe(const UnreadLine& line) {
    return "line " + std::to_string(line.number) + " \"" + line.text + "\" (" +
           (line.why.empty() ? "unknown key" : line.why) + ")";
}

// One warning per vessel for the lines the default parser did not understand. A module may read
// a line of its own and still offer it to the default parser (the core its flight computer's
// lines); such a line's key is among those the vessel writes when saved.
void warnUnread(World& world, const std::string& source, const LoadedVessel& loaded) {
    // The vessel's saved text is produced only when there is something to report.
    if (loaded.unread.empty()) return;
    std::set<std::string> ownKeys;
    text::forEachLine(vesselStateText(*loaded.vessel),
                      [&](std::string_view line) { ownKeys.insert(keyOf(line)); });
    std::string lines;
    for (const UnreadLine& line : loaded.unread) {
        // A line with a reason is always reported; one whose key the vessel writes itself is taken
        // to be the module's own.
        if (line.why.empty() && ownKeys.count(keyOf(line.text)) != 0) continue;
        lines += (lines.empty() ? "" : ", ") + describe(line);
    }
    if (lines.empty()) return;
    world.warn(source + ": vessel \"" + loaded.vessel->name +
               "\": neither the host nor the vessel's module understood " + lines +
               "; ignored, and left out when the scenario is saved");
}

void bindAttachment(World& world, HostVessel& child, const PendingAttachment& pending) {
    HostVessel* parent = world.findByName(pending.parentName);
    if (parent == nullptr) {
        throw Error(pending.location + ": vessel " + text::quoted(child.name) +
                    " is attached to \"" + pending.parentName + "\", which is not in the scenario");
    }
    if (!attachByIndex(*parent, pending.parentIndex, child, pending.ownIndex)) {
        throw Error(pending.location + ": vessel " + text::quoted(child.name) +
                    " cannot be attached to \"" + parent->name + "\" (no free attachment points " +
                    std::to_string(pending.ownIndex) + ":" + std::to_string(pending.parentIndex) +
                    ")");
    }
}

// A function-local static, so the list exists before any listener is added, whatever the order of
// static initialisation.
std::vector<void (*)()>& scenarioLoadedListeners() {
    static std::vector<void (*)()> listeners;
    return listeners;
}

// Removes the vessels from `first` on in the list: those of a scenario that failed to load.
void removeFrom(World& world, std::size_t first) {
    // `first` is the vessel count before loading, so only vessels added by this load are marked.
    for (std::size_t i = first; i < world.vessels.size(); ++i) {
        world.markForDeletion(*world.vessels[i]);
    }
    world.removeMarkedVessels();
}

// Both vessels of a docked pair name each other; the first line read joins them, the vessel
// that names its mate moving onto it.
void bindDock(World& world, HostVessel& vessel, const PendingDock& pending) {
    HostVessel* mate = world.findByName(pending.mateName);
    // A vessel naming itself is refused as well as a name not in the world.
    if (mate == nullptr || mate == &vessel) {
        throw Error(pending.location + ": vessel " + text::quoted(vessel.name) +
                    " is docked to \"" + pending.mateName +
                    "\", which is not another vessel of the scenario");
    }
    const auto own = pending.ownIndex, theirs = pending.mateIndex;
    DockRecord* ownPort = own < vessel.docks.size() ? vessel.docks[own].get() : nullptr;
    DockRecord* matePort = theirs < mate->docks.size() ? mate->docks[theirs].get() : nullptr;
    // The mate already docked this pair while binding its own line, with its port joined to ours,
    // so the second line of the pair is a no-op.
    if (ownPort != nullptr && ownPort->matePort == matePort && matePort != nullptr) return;
    if (ownPort == nullptr || matePort == nullptr || !dock(vessel, *ownPort, *mate, *matePort)) {
        throw Error(pending.location + ": vessel " + text::quoted(vessel.name) +
                    " cannot dock with \"" + mate->name + "\" (no free docking ports " +
                    std::to_string(own) + ":" + std::to_string(theirs) + ")");
    }
}

}  // namespace

void addScenarioLoadedListener(void (*listener)()) {
    scenarioLoadedListeners().push_back(listener);
}

// Either the whole scenario's vessels end up in the world or none of them do: every throw before
// post-creation, and any Error from a listener, removes the vessels added here.
void loadScenarioFile(World& world, const ScenarioFile& scenario) {
    const std::size_t before = world.vessels.size();
    std::vector<LoadedVessel> loaded;
    try {
        // All vessels are created before any binding, because an attachment or dock may name a
        // vessel listed later in the file.
        for (const ShipBlock& ship : scenario.ships)
            loaded.push_back(loadShip(world, scenario, ship));
        // Attachments are bound before docks, each in file order.
        for (const LoadedVessel& l : loaded) {
            if (l.attachment) bindAttachment(world, *l.vessel, *l.attachment);
        }
        for (const LoadedVessel& l : loaded) {
            for (const PendingDock& d : l.docks) bindDock(world, *l.vessel, d);
        }
    } catch (...) {
        // A throw from inside a state callback leaves activeLoad set; clearing it here keeps it
        // from pointing at the dead load.
        world.activeLoad = nullptr;
        removeFrom(world, before);
        throw;
    }
    world.system = scenario.system;
    // The start date is derived from the scenario's date and the current simulation time; without
    // a Date line startMjd is left as it was.
    if (scenario.mjd) world.startMjd = physics::DateAfter(*scenario.mjd, -world.simTime);
    world.description = scenario.description;
    world.otherBlocks = scenario.otherBlocks;
    if (!scenario.focus.empty()) {
        if (HostVessel* focus = world.findByName(scenario.focus)) {
            world.setFocus(focus);
        } else {
            world.warn(scenario.source + ": the focus vessel \"" + scenario.focus +
                       "\" is not in the scenario");
        }
    }
    // Post-creation runs only after focus and environment are set, and the postponed thruster
    // levels straight after each vessel's own.
    for (const LoadedVessel& l : loaded) {
        world.postCreation(*l.vessel);
        applyLaterThrusterLevels(l);
    }
    // Only sim::Error from a listener rolls back the vessels; any other exception passes on and
    // leaves them in place.
    try {
        for (void (*listener)() : scenarioLoadedListeners()) listener();
    } catch (const Error&) {
        removeFrom(world, before);
        throw;
    }
    // Warnings are issued last, once post-creation may have changed what each vessel writes when
    // saved.
    for (const LoadedVessel& l : loaded) warnUnread(world, scenario.source, l);
}

namespace {

// Unlike a scenario load, the vessel gets post-creation at once, since no other vessel has to
// exist first.
template <typename ApplyStatus>
HostVessel& createAndPlace(World& world, const std::string& name, const std::string& className,
                           ApplyStatus apply) {
    if (world.nameInUse(name))
        throw Error("vessel " + text::quoted(name) + " cannot be created: the name is in use");
    // `apply` works on the vessel before it is inserted into the world.
    PendingVessel vessel = world.construct(name, className);
    apply(*vessel);
    HostVessel& created = world.insert(std::move(vessel));
    world.postCreation(created);
    return created;
}

}  // namespace

HostVessel& createVesselFromStatus(World& world, const std::string& name,
                                   const std::string& className, const VESSELSTATUS& status) {
    return createAndPlace(world, name, className,
                          [&](HostVessel& v) { v.iface->DefSetState(&status); });
}

HostVessel& createVesselFromStatus2(World& world, const std::string& name,
                                    const std::string& className, const VESSELSTATUS2* status) {
    return createAndPlace(world, name, className, [&](HostVessel& v) {
        // A null status leaves the vessel as its constructor made it.
        if (status == nullptr) return;
        if (VESSEL2* v2 = v.callbacks()) {
            v2->clbkSetStateEx(status);
        } else {
            applyStatus2(v, *status);
        }
    });
}

}  // namespace sim
