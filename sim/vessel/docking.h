// Docking bookkeeping: which vessel is docked at which port, the placing of a vessel onto the
// one it docks with, and the callbacks that tell both (clbkDockEvent).
#pragma once

#include <cstddef>

namespace sim {

class HostVessel;
struct DockRecord;

// Docks `mover` at its port `own` with port `theirs` of `stay`, placing the mover (with any
// vessels already docked to it) so that the ports meet, moving with `stay`. False if a port is
// taken, the two are already joined, or one of them (or a vessel docked to it) hangs on a parent.
bool dock(HostVessel& mover, DockRecord& own, HostVessel& stay, DockRecord& theirs);

// Frees both sides of the port; each vessel keeps its motion. False if nothing is docked there.
bool undock(DockRecord& port);

// Frees every port of the vessel.
void undockAll(HostVessel& vessel);

// The port's index on its vessel.
std::size_t dockIndex(const DockRecord& port);

}  // namespace sim
