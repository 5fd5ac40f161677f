/*
 * Builds the text of a scenario from the running World: description, environment, focus, each
 * service's blocks, the kept blocks no service claims, and finally one block for each vessel not
 * marked for deletion. A vessel block is a "name:class" header, the state lines and "END". The
 * state comes from the module's clbkSaveState when the vessel has VESSEL2 callbacks, and from the
 * default writer otherwise. vesselStateText follows that same path but leaves out the header and
 * "END".
 */
#include "files/scenario_saver.h"

#include <algorithm>

#include "files/scenario_writer.h"
#include "files/text.h"
#include "runtime/world.h"
#include "vessel/vessel_load.h"

namespace sim {

namespace {

// The host writes the date with 10 decimals (about 10 µs).
constexpr int kDateDecimals = 10;

void writeState(const HostVessel& vessel, ScenarioWriter& out) {
    if (VESSEL2* v2 = vessel.callbacks()) {
        v2->clbkSaveState(out.handle());
    } else {
        writeDefaultState(vessel, out.handle());
    }
}

void writeVessel(const HostVessel& vessel, ScenarioWriter& out) {
    out.line(vessel.name + ":" + vessel.className);
    writeState(vessel, out);
    out.line("END");
}

}  // namespace

std::string vesselStateText(const HostVessel& vessel) {
    ScenarioWriter out;
    writeState(vessel, out);
    return out.text();
}

std::string scenarioText(World& world) {
    ScenarioWriter out;
    if (!world.description.empty()) {
        out.line("BEGIN_DESC");
        for (const std::string& line : world.description) out.line(line);
        out.line("END_DESC");
        out.line("");
    }
    out.line("BEGIN_ENVIRONMENT");
    out.item("System", world.system);
    out.item("Date", "MJD " + formatFixed(world.owner.mjd(), kDateDecimals));
    out.line("END_ENVIRONMENT");
    out.line("");
    if (world.focus != nullptr) {
        out.line("BEGIN_FOCUS");
        out.item("Ship", world.focus->name);
        out.line("END_FOCUS");
        out.line("");
    }
    for (const auto& [type, service] : world.services) service->saveBlocks(out.handle());
    // A kept block whose first line a service owns is skipped, because that service has already
    // written its own version in the loop above. Without this check the block would appear twice
    // in the saved file.
    for (const auto& block : world.otherBlocks) {
        const bool owned =
            std::any_of(world.services.begin(), world.services.end(),
                        [&](const auto& s) { return s.second->ownsBlock(block.front()); });
        if (owned) continue;
        for (const std::string& line : block) out.line(line);
        out.line("");
    }
    out.line("BEGIN_SHIPS");
    for (const auto& vessel : world.vessels) {
        if (!vessel->markedForDeletion()) writeVessel(*vessel, out);
    }
    out.line("END_SHIPS");
    return out.text();
}

}  // namespace sim
