#include "launcher.h"

#include "arvex.h"
#include "core_probe.h"
#include "units.h"

namespace app {

std::optional<GuidanceReadout> readGuidance(const sim::HostVessel& vessel) {
    Arvex* core = static_cast<Arvex*>(CoreVesselCallbacks(vessel.iface));
    if (core == nullptr) return std::nullopt;
    return GuidanceReadout{core->GetGuidancePhase(),
                           core->GetAutopilotEngaged() == 1,
                           core->GetTargetApoapsisKm() * kMetresPerKilometre,
                           core->GetTargetHeading(),
                           core->GetEstimatedInclination(),
                           core->GetMissionTime(),
                           core->GetCorePropellant(),
                           core->GetBoosterPropellant(),
                           core->GetPayloadMass()};
}

}  // namespace app
