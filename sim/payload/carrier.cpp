/*
 * Keeps a carrier vessel's payloads. Each PAYLOAD line of the carrier's scenario block goes into
 * pending_ with a fresh attachment point; attachNamedPayloads later turns these into attached
 * vessels, and save writes both lists back. Payloads whose vessel is gone or no longer sits in its
 * slot are pruned by dropLostPayloads, which the queries, save and preStep call first. Each change
 * to the attached set runs refreshCaps, which folds payload masses into the carrier's empty mass
 * and asks the callbacks for new PMI and cross sections. definePMI and defineCS then combine the
 * vehicle's values with payloadBodies.
 */
#include "payload/carrier.h"

#include <algorithm>

#include "files/scenario_cursor.h"
#include "files/text.h"
#include "runtime/error.h"
#include "runtime/tree_paths.h"
#include "runtime/world.h"
#include "vessel/vessel_load.h"

namespace sim::payload {

namespace {

// Id of the carrier's payload attachment points (the host keeps at most 8 characters).
constexpr const char* kAttachmentId = "PAYLOAD";

VESSEL& interfaceOf(OBJHANDLE handle) {
    return *oapiGetVesselInterface(handle);
}

AttachmentFrame pointOf(const VESSEL& vessel, ATTACHMENTHANDLE attachment) {
    AttachmentFrame point{};
    vessel.GetAttachmentParams(attachment, point.pos, point.dir, point.rot);
    return point;
}

// A bad payload line fails the scenario load as any bad line of the vessel's block does: the
// host reports the first one with its file and line once the block is read, and frees the
// vessel. Outside a scenario load it is an error at once.
void rejectLine(const std::string& message) {
    World* w = activeWorld();
    if (w == nullptr || w->activeLoad == nullptr) throw Error(message);
    VesselLoad& load = *w->activeLoad;
    // Only the first problem is kept; later bad lines of the same block are still read, but they
    // do not replace it.
    if (load.error.empty()) load.error = load.cursor->location() + ": " + message;
}

// The module offers the line to the host's default parser next: the host learns it is owned.
void noteLineTaken() {
    World* w = activeWorld();
    if (w != nullptr && w->activeLoad != nullptr) w->activeLoad->cursor->markTaken();
}

PayloadPose poseOn(const AttachmentFrame& carrierPoint, const AttachmentFrame& payloadPoint) {
    const MATRIX3 rotation = physics::AttachmentRotation(carrierPoint, payloadPoint);
    // The offset carries the rotated payload point onto the carrier point, so the two attachment
    // positions coincide.
    return {rotation, carrierPoint.pos - mul(rotation, payloadPoint.pos)};
}

}  // namespace

Carrier::Carrier(VESSEL& vessel, PayloadManagerCallbacks& callbacks)
    : vessel_(vessel), callbacks_(callbacks) {}

void Carrier::setAttachmentPoint(const AttachmentFrame& point) {
    settings_.attachment = point;
    // Pending and attached payloads share one point setting, so every slot is moved. Caps change
    // only when a vessel is actually attached.
    for (const std::vector<Payload>* list : {&attached_, &pending_}) {
        for (const Payload& payload : *list) {
            vessel_.SetAttachmentParams(payload.slot, point.pos, point.dir, point.rot);
        }
    }
    if (!attached_.empty()) refreshCaps();
}

void Carrier::setVehiclePMI(const VECTOR3& pmi) {
    vehiclePMI_ = pmi;
    callbacks_.clbkVehiclePMIRequest();
}

void Carrier::setVehicleCS(const VECTOR3& cs, const VECTOR3& inLineAxes) {
    vehicleCS_ = cs;
    inLineAxes_ = inLineAxes;
    callbacks_.clbkVehicleCSRequest();
}

std::string Carrier::where() const {
    return "vessel " + sim::text::quoted(vessel_.GetName()) + ": ";
}

bool Carrier::loadLine(std::string_view line) {
    if (!isPayloadLine(line)) return false;
    noteLineTaken();
    const std::optional<PayloadEntry> entry = parsePayloadLine(line);
    // problemWith gives an empty text for an acceptable entry. A line that does not parse gets the
    // usage message instead.
    const std::string problem = entry ? problemWith(*entry)
                                      : "payload line \"" + std::string(line) +
                                            "\" needs a class and a name: PAYLOAD <class> <name>";
    if (!problem.empty()) {
        rejectLine(where() + problem);
        // A rejected line still counts as taken, so it is not passed on to the default parser.
        return true;
    }
    const AttachmentFrame& p = settings_.attachment;
    pending_.push_back(
        {*entry, vessel_.CreateAttachment(false, p.pos, p.dir, p.rot, kAttachmentId)});
    return true;
}

std::string Carrier::problemWith(const PayloadEntry& entry) const {
    const std::string payload = "payload " + sim::text::quoted(entry.name);
    // Pending payloads count toward the limit: with maximumPayloads 2, one attached and one
    // pending, a third line is refused.
    if (static_cast<int>(attached_.size() + pending_.size()) >= settings_.maximumPayloads) {
        return payload + " is one too many: it carries at most " +
               std::to_string(settings_.maximumPayloads);
    }
    const auto sameName = [&](const Payload& p) { return p.entry.name == entry.name; };
    if (std::ranges::any_of(attached_, sameName) || std::ranges::any_of(pending_, sameName)) {
        return payload + " is named twice";
    }
    if (!findClassConfig(world().tree, entry.className)) {
        return payload + " has class " + sim::text::quoted(entry.className) +
               ", which has no class configuration";
    }
    return {};
}

void Carrier::save(FILEHANDLE scn) {
    dropLostPayloads();
    // The host's writer takes writable text.
    std::string key(kPayloadKey);
    const auto write = [&](std::string value) {
        oapiWriteScenario_string(scn, key.data(), value.data());
    };
    for (const Payload& payload : attached_) {
        const VESSEL& v = interfaceOf(payload.handle);
        write(payloadLineValue({v.GetClassName(), v.GetName()}));
    }
    // Pending payloads have no vessel yet, so they are written from their parsed entries; this
    // keeps them in a save made before the first step.
    for (const Payload& payload : pending_) write(payloadLineValue(payload.entry));
}

void Carrier::attachNamedPayloads() {
    if (pending_.empty()) return;
    std::vector<Payload> named;
    // pending_ is emptied before any attach runs, so a second call finds nothing to do.
    named.swap(pending_);
    for (Payload& payload : named) attach(std::move(payload));
    payloadsChanged();
}

void Carrier::preStep() {
    // Scenario-named payloads are attached first, then checked along with the others.
    attachNamedPayloads();
    dropLostPayloads();
}

void Carrier::postStep(double simdt) {
    sinceRefresh_ += simdt;
    if (sinceRefresh_ >= settings_.capsRefreshPeriod) refreshCaps();
}

OBJHANDLE Carrier::findOrCreate(const PayloadEntry& entry) const {
    // A payload saved by the host as a vessel of its own is already there.
    std::string name = entry.name;
    if (OBJHANDLE existing = oapiGetVesselByName(name.data())) return existing;
    // Created free at the carrier; attaching it puts it in its place.
    VESSELSTATUS status;
    vessel_.GetStatus(status);
    // Status 0 with no rotation starts the new vessel in flight at the carrier's position and
    // velocity.
    status.status = 0;
    status.vrot = _V(0, 0, 0);
    return oapiCreateVessel(entry.name.c_str(), entry.className.c_str(), status);
}

void Carrier::attach(Payload payload) {
    const std::string what = where() + "payload " + sim::text::quoted(payload.entry.name);
    payload.handle = findOrCreate(payload.entry);
    // The host has said why (a name a scenario cannot hold, a module that failed).
    if (payload.handle == nullptr) throw Error(what + " could not be created");
    if (payload.handle == vessel_.GetHandle()) throw Error(what + " is the carrier itself");
    // The payload's own point keeps it attached when a saved scenario is loaded again.
    const VESSEL& payloadVessel = interfaceOf(payload.handle);
    if (payloadVessel.AttachmentCount(true) == 0) {
        throw Error(what + " of class \"" + payloadVessel.GetClassName() +
                    "\" has no attachment point to hang on a carrier by");
    }
    payload.payloadPoint = payloadVessel.GetAttachmentHandle(true, 0);
    // If the payload already occupies this slot, AttachChild is not called again.
    const bool alreadyThere = vessel_.GetAttachmentStatus(payload.slot) == payload.handle;
    if (!alreadyThere && !vessel_.AttachChild(payload.handle, payload.slot, payload.payloadPoint)) {
        throw Error(what + " cannot be attached");
    }
    attached_.push_back(std::move(payload));
    // The index given is the payload's position in attached_, the same index that payload() and
    // detach() take.
    callbacks_.clbkPayloadAttached(static_cast<int>(attached_.size()) - 1, attached_.back().handle);
}

bool Carrier::isLost(const Payload& payload) const {
    // A payload is lost when its vessel no longer exists, or when its slot holds another vessel or
    // none.
    return !oapiIsVessel(payload.handle) ||
           vessel_.GetAttachmentStatus(payload.slot) != payload.handle;
}

void Carrier::dropLostPayloads() {
    bool lostAny = false;
    for (auto it = attached_.begin(); it != attached_.end();) {
        if (isLost(*it)) {
            // The slot is deleted along with the entry, so the carrier does not keep an empty
            // attachment point.
            vessel_.DelAttachment(it->slot);
            it = attached_.erase(it);
            lostAny = true;
        } else {
            ++it;
        }
    }
    if (lostAny) payloadsChanged();
}

void Carrier::vehicleEmptyMassChanged() {
    // The empty mass the module has just set holds no payload mass. Resetting the count first
    // keeps countPayloadMasses from subtracting that mass again.
    countedMass_ = 0.0;
    refreshCaps();
}

void Carrier::countPayloadMasses() {
    // countedMass_ is the payload mass already added. For example, empty 1000 with 200 counted
    // leaves 800 of the carrier's own; payloads now weighing 250 make the empty mass 1050.
    const double ownMass = vessel_.GetEmptyMass() - countedMass_;
    countedMass_ = 0.0;
    for (const Payload& payload : attached_) countedMass_ += interfaceOf(payload.handle).GetMass();
    vessel_.SetEmptyMass(ownMass + countedMass_);
}

void Carrier::refreshCaps() {
    sinceRefresh_ = 0.0;
    countPayloadMasses();
    callbacks_.clbkVehiclePMIRequest();
    callbacks_.clbkVehicleCSRequest();
}

void Carrier::payloadsChanged() {
    refreshCaps();
    callbacks_.clbkPayloadsChanged();
}

int Carrier::payloadCount() {
    dropLostPayloads();
    return static_cast<int>(attached_.size());
}

OBJHANDLE Carrier::payload(int index) {
    dropLostPayloads();
    if (index < 0 || index >= static_cast<int>(attached_.size())) return nullptr;
    return attached_[index].handle;
}

bool Carrier::detach(int index, double simt) {
    dropLostPayloads();
    if (index < 0 || index >= static_cast<int>(attached_.size())) return false;
    // Detaches are spaced by detachInterval in simulation time; before the first detach there is
    // no earlier time, so this check passes.
    if (lastDetachTime_ && simt - *lastDetachTime_ < settings_.detachInterval) return false;
    // The entry is copied before erase so its slot and handle stay usable below.
    const Payload released = attached_[index];
    if (!vessel_.DetachChild(released.slot, settings_.detachSpeed)) return false;
    vessel_.DelAttachment(released.slot);
    attached_.erase(attached_.begin() + index);
    lastDetachTime_ = simt;
    callbacks_.clbkPayloadDetached(index, released.handle);
    payloadsChanged();
    // Focus moves only after the callbacks and the caps refresh have run.
    if (settings_.sendFocus) oapiSetFocusObject(released.handle);
    return true;
}

const std::vector<PayloadBody>& Carrier::payloadBodies() const {
    // bodies_ is rebuilt on each call, so the returned reference holds only until the next call.
    bodies_.clear();
    for (const Payload& payload : attached_) {
        if (!oapiIsVessel(payload.handle)) continue;
        const VESSEL& v = interfaceOf(payload.handle);
        PayloadBody body{};
        body.mass = v.GetMass();
        v.GetPMI(body.pmi);
        v.GetCrossSections(body.cs);
        body.pose = poseOn(pointOf(vessel_, payload.slot), pointOf(v, payload.payloadPoint));
        bodies_.push_back(body);
    }
    return bodies_;
}

void Carrier::definePMI() const {
    // Nothing is set until the module has given its own PMI through setVehiclePMI.
    if (!vehiclePMI_) return;
    // GetMass includes the payload mass that countPayloadMasses folded into the empty mass;
    // subtracting countedMass_ leaves the vehicle alone.
    const double vehicleMass = vessel_.GetMass() - countedMass_;
    vessel_.SetPMI(combinedPMI(vehicleMass, *vehiclePMI_, payloadBodies()));
}

void Carrier::defineCS() const {
    // As with the PMI, nothing is set before setVehicleCS has supplied the vehicle's own cross
    // sections.
    if (!vehicleCS_) return;
    vessel_.SetCrossSections(combinedCrossSections(*vehicleCS_, inLineAxes_, payloadBodies()));
}

}  // namespace sim::payload
