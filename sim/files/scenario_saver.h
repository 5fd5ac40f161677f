// The running simulation written as a scenario.
#pragma once

#include <string>

namespace sim {

class HostVessel;
class World;

// Description, environment (date of the current time), focus, the blocks kept from loading,
// then every vessel's block (clbkSaveState, or the default state for plain vessels).
std::string scenarioText(World& world);

// The lines of one vessel's block, between its header and "END": its clbkSaveState, or the
// default state for a plain vessel.
std::string vesselStateText(const HostVessel& vessel);

}  // namespace sim
