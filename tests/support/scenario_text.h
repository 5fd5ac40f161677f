// Scenario text to load: vessel blocks in the places of places.h, wrapped into a scenario; and
// the block of a vessel in a saved one.
#pragma once

#include <string>
#include <vector>

#include "orbitersdk.h"
#include "support/places.h"

namespace support {

// A scenario of the given vessel blocks at the date [MJD], with the focus on `focus` when one
// is named.
std::string Scenario(const std::string& ships, const std::string& focus = "",
                     double date = kLaunchDate);

// A vessel block standing fuelled on the launch pad, a few metres east per `slot`, then `lines`.
std::string PadShip(const std::string& name, const std::string& className, int slot = 0,
                    const std::string& lines = "");
// A vessel block in the low orbit.
std::string OrbitShip(const std::string& name, const std::string& className,
                      const std::string& lines = "");
// A vessel block in free flight at the given position [m] and velocity [m/s], as written.
std::string FlyingShip(const std::string& name, const std::string& className,
                       const std::string& position, const std::string& velocity,
                       const std::string& lines = "");
// A vessel block in free flight with the state's position and velocity written to the last
// digit, axes along the global axes.
std::string ShipBlock(const std::string& name, const std::string& className, const VESSELSTATUS& vs,
                      const std::string& lines = "");

// The lines of the vessel's block in a saved scenario, without its header and "END".
std::vector<std::string> SavedBlock(const std::string& saved, const std::string& vessel);

}  // namespace support
