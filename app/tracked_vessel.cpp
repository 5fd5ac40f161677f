/*
 * Resolves the followed vessel by its cached handle first; only when that finds nothing does it
 * search by name and cache the handle found.
 */
#include "tracked_vessel.h"

namespace app {

TrackedVessel::TrackedVessel(const sim::Simulation& simulation, std::string name)
    : simulation_(simulation), name_(std::move(name)) {}

sim::HostVessel* TrackedVessel::find() const {
    if (sim::HostVessel* known = simulation_.findVessel(handle_)) return known;
    sim::HostVessel* vessel = simulation_.findVessel(name_);
    handle_ = vessel != nullptr ? vessel->handle : nullptr;
    return vessel;
}

}  // namespace app
