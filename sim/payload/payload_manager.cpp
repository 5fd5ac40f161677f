// The library's static operations: each finds the carrier's record and hands over to it.
#include "payload_manager.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/scenario_loader.h"
#include "payload/carrier.h"
#include "runtime/error.h"

namespace {

using sim::payload::AttachmentFrame;
using sim::payload::Carrier;

// A function-local static is built on first use, whatever order the static initialisers of other
// files run in. Records are keyed by the vessel's address and owned through unique_ptr.
std::map<const VESSEL*, std::unique_ptr<Carrier>>& carriers() {
    static std::map<const VESSEL*, std::unique_ptr<Carrier>> registered;
    return registered;
}

// The carrier's record, or nullptr for a vessel that is not registered.
Carrier* find(const VESSEL* vessel) {
    const auto it = carriers().find(vessel);
    return it == carriers().end() ? nullptr : it->second.get();
}

// Payloads are attached as soon as the scenario naming them has loaded, so that the carrier's
// mass counts them before the first frame.
// Carriers in the order of the vessel list, as their first frames would have attached them.
void attachEveryNamedPayload() {
    // Carriers are gathered in one pass over the vessel list and only then attach, so the walk
    // over the list finishes before any attaching starts. Vessels without a record are skipped
    // because find returns nullptr.
    std::vector<Carrier*> inOrder;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        if (Carrier* carrier = find(oapiGetVesselInterface(oapiGetVesselByIndex(i)))) {
            inOrder.push_back(carrier);
        }
    }
    for (Carrier* carrier : inOrder) carrier->attachNamedPayloads();
}

bool isUnitVector(const VECTOR3& v) {
    // The length may differ from 1 by less than 1e-6: a length of 1.0000005 passes, and a length
    // of 1.00001 fails.
    return std::fabs(length(v) - 1.0) < 1e-6;
}

}  // namespace

void PayloadManager::init_pm(VESSEL* vessel, PayloadManagerCallbacks* callbacks,
                             int interfaceVersion, int vesselVersion) {
    // This prefix names the vessel in any error raised while it registers.
    const std::string where = "vessel '" + std::string(vessel->GetName()) + "': ";
    // Both numbers must match exactly. On a mismatch the throw happens before anything is stored,
    // so the vessel is left without a record.
    if (interfaceVersion != kInterfaceVersion || vesselVersion != kVesselVersion) {
        throw sim::Error(where + "payload library interface " + std::to_string(interfaceVersion) +
                         "/" + std::to_string(vesselVersion) + " requested, this library is " +
                         std::to_string(kInterfaceVersion) + "/" + std::to_string(kVesselVersion));
    }
    // A vessel registers while it is being built, so a record left at its address belongs to a
    // vessel that was freed without unregistering.
    carriers()[vessel] = std::make_unique<Carrier>(*vessel, *callbacks);
    // The static is initialised once, on the first registration, by a comma expression that adds
    // the listener and yields true. Later registrations skip it, so the listener is added only
    // once.
    static const bool listening = (sim::addScenarioLoadedListener(&attachEveryNamedPayload), true);
    (void)listening;
}

void PayloadManager::delete_pm(VESSEL* vessel) {
    // Erasing destroys the Carrier through its unique_ptr. A vessel without a record leaves the
    // map unchanged.
    carriers().erase(vessel);
}

bool PayloadManager::loadState(VESSEL* vessel, const char* line) {
    Carrier* carrier = find(vessel);
    // Returns false both for a vessel without a record and for a line the carrier rejects.
    return carrier && carrier->loadLine(line);
}

void PayloadManager::clbkSaveState(VESSEL* vessel, FILEHANDLE scn) {
    if (Carrier* carrier = find(vessel)) carrier->save(scn);
}

void PayloadManager::clbkPreStep(VESSEL* vessel, double /*simt*/, double /*simdt*/,
                                 double /*mjd*/) {
    if (Carrier* carrier = find(vessel)) carrier->preStep();
}

void PayloadManager::clbkPostStep(VESSEL* vessel, double /*simt*/, double simdt, double /*mjd*/) {
    if (Carrier* carrier = find(vessel)) carrier->postStep(simdt);
}

// This adds no page to the editor.
void PayloadManager::DefineScenarioEditorPage(HWND /*editor*/, OBJHANDLE /*vessel*/) {}

void PayloadManager::SetVehiclePMI(VESSEL* vessel, const VECTOR3& pmi) {
    if (Carrier* carrier = find(vessel)) carrier->setVehiclePMI(pmi);
}

void PayloadManager::SetVehicleCS(VESSEL* vessel, const VECTOR3& cs, const VECTOR3& inLineAxes) {
    if (Carrier* carrier = find(vessel)) carrier->setVehicleCS(cs, inLineAxes);
}

bool PayloadManager::SetDefaultAttachmentParams(VESSEL* vessel, const VECTOR3& pos,
                                                const VECTOR3& dir, const VECTOR3& rot) {
    Carrier* carrier = find(vessel);
    // Both vectors must be unit length within 1e-6 and perpendicular within 1e-6. For example, dir
    // (0,0,1) with rot (0,1,0) passes, while rot (0,0.6,0.8) fails because the dot product is 0.8.
    const bool usable = isUnitVector(dir) && isUnitVector(rot) && std::fabs(dotp(dir, rot)) < 1e-6;
    // On rejection nothing is changed and the caller gets false.
    if (!carrier || !usable) return false;
    carrier->setAttachmentPoint(AttachmentFrame{pos, dir, rot});
    return true;
}

bool PayloadManager::SetDetachSpeed(VESSEL* vessel, double speed) {
    Carrier* carrier = find(vessel);
    // Negative speeds are rejected, and zero is accepted.
    if (!carrier || speed < 0.0) return false;
    carrier->settings().detachSpeed = speed;
    return true;
}

bool PayloadManager::SetDetachInterval(VESSEL* vessel, double interval) {
    Carrier* carrier = find(vessel);
    // As with the speed, negative values are rejected and zero is accepted.
    if (!carrier || interval < 0.0) return false;
    carrier->settings().detachInterval = interval;
    return true;
}

void PayloadManager::SetSendFocus(VESSEL* vessel, bool sendFocus) {
    if (Carrier* carrier = find(vessel)) carrier->settings().sendFocus = sendFocus;
}

void PayloadManager::SetMaximumPayloadsNumber(VESSEL* vessel, int maximum) {
    if (Carrier* carrier = find(vessel)) carrier->settings().maximumPayloads = maximum;
}

void PayloadManager::SetCapsRefreshPeriod(VESSEL* vessel, double period) {
    if (Carrier* carrier = find(vessel)) carrier->settings().capsRefreshPeriod = period;
}

void PayloadManager::VehicleEmptyMassWasChanged(VESSEL* vessel) {
    if (Carrier* carrier = find(vessel)) carrier->vehicleEmptyMassChanged();
}

double PayloadManager::GetTotalPayloadsMass(VESSEL* vessel) {
    const Carrier* carrier = find(vessel);
    // This is the payload mass the carrier has counted into its empty mass, and 0 for a vessel
    // without a record.
    return carrier ? carrier->countedPayloadMass() : 0.0;
}

int PayloadManager::GetPayloadsNumber(VESSEL* vessel) {
    Carrier* carrier = find(vessel);
    return carrier ? carrier->payloadCount() : 0;
}

OBJHANDLE PayloadManager::GetPayloadByIndex(VESSEL* vessel, int index) {
    Carrier* carrier = find(vessel);
    return carrier ? carrier->payload(index) : nullptr;
}

bool PayloadManager::DetachPayloadByIndex(VESSEL* vessel, int index) {
    Carrier* carrier = find(vessel);
    // The carrier receives the current simulation time, which is read here rather than passed in
    // by the caller.
    return carrier && carrier->detach(index, oapiGetSimTime());
}

void PayloadManager::DefineVehiclePMI(VESSEL* vessel) {
    if (const Carrier* carrier = find(vessel)) carrier->definePMI();
}

void PayloadManager::DefineVehicleCS(VESSEL* vessel) {
    if (const Carrier* carrier = find(vessel)) carrier->defineCS();
}
