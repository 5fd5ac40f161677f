// The vessel a run follows, as the user names it: the first vessel of that name in the list
// (names match without regard to case). Once found it is asked for by handle, which takes no
// string comparisons, while it lives: vessels join the list at its end, so it stays the first of
// its name.
#pragma once

#include <string>

#include "runtime/simulation.h"

namespace app {

class TrackedVessel {
  public:
    TrackedVessel(const sim::Simulation& simulation, std::string name);

    const std::string& name() const { return name_; }
    // The vessel (also one marked for deletion), or nullptr when none has the name.
    sim::HostVessel* find() const;

  private:
    const sim::Simulation& simulation_;
    std::string name_;
    mutable OBJHANDLE handle_ = nullptr;  // of the vessel last found by the name
};

}  // namespace app
