// Airfoils and variable drag elements, evaluated by the flight physics every step.
#include <algorithm>

#include "vessel/host_vessel.h"

namespace {

// The record is heap-held, so its address stays valid as a handle while the vector grows.
AIRFOILHANDLE addAirfoil(sim::HostVessel& v, std::unique_ptr<sim::AirfoilRecord> airfoil) {
    v.airfoils.push_back(std::move(airfoil));
    return v.airfoils.back().get();
}

// Fills the fields both airfoil kinds share; the coefficient function is set by the caller.
std::unique_ptr<sim::AirfoilRecord> airfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, double c,
                                            double S, double A) {
    auto record = std::make_unique<sim::AirfoilRecord>();
    record->align = align;
    record->ref = ref;
    record->c = c;
    record->S = S;
    record->A = A;
    return record;
}

}  // namespace

// This form returns no handle.
void VESSEL::CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf,
                           double c, double S, double A) const {
    auto record = airfoil(align, ref, c, S, A);
    record->function = cf;
    addAirfoil(*vessel, std::move(record));
}

AIRFOILHANDLE VESSEL::CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                     AirfoilCoeffFuncEx cf, void* context, double c, double S,
                                     double A) const {
    auto record = airfoil(align, ref, c, S, A);
    record->functionEx = cf;
    // The context pointer is stored alongside the extended coefficient function.
    record->context = context;
    return addAirfoil(*vessel, std::move(record));
}

bool VESSEL::DelAirfoil(AIRFOILHANDLE hAirfoil) const {
    // erase_if reports how many records went, so an unknown handle gives false; a deleted
    // airfoil's handle points at freed memory.
    return std::erase_if(vessel->airfoils, [&](const auto& a) { return a.get() == hAirfoil; }) > 0;
}

void VESSEL::ClearAirfoilDefinitions() const {
    // Every airfoil handle this vessel handed out becomes invalid.
    vessel->airfoils.clear();
}

void VESSEL::CreateVariableDragElement(const double* drag, double factor,
                                       const VECTOR3& ref) const {
    // The pointer itself is stored, not the value it points at.
    vessel->dragElements.push_back({drag, factor, ref});
}

void VESSEL::ClearVariableDragElements() const {
    vessel->dragElements.clear();
}
double VESSEL::GetLift() const {
    // Both return whatever the flight physics last stored on the vessel.
    return vessel->lift;
}
double VESSEL::GetDrag() const {
    return vessel->drag;
}

// --- the legacy model, for vessels without airfoils ----------------------------------------------

void VESSEL::SetLiftCoeffFunc(LiftCoeffFunc lcf) const {
    vessel->legacyAero.lift = lcf;
}
// The legacy scale setters store values as given, with no range check.
void VESSEL::SetPitchMomentScale(double scale) const {
    vessel->legacyAero.pitchMomentScale = scale;
}
double VESSEL::GetPitchMomentScale() const {
    return vessel->legacyAero.pitchMomentScale;
}
void VESSEL::SetYawMomentScale(double scale) const {
    vessel->legacyAero.yawMomentScale = scale;
}
double VESSEL::GetYawMomentScale() const {
    return vessel->legacyAero.yawMomentScale;
}
void VESSEL::SetTrimScale(double scale) const {
    vessel->legacyAero.trimScale = scale;
}
double VESSEL::GetTrimScale() const {
    return vessel->legacyAero.trimScale;
}
void VESSEL::SetWingAspect(double aspect) const {
    vessel->legacyAero.wingAspect = aspect;
}
double VESSEL::GetWingAspect() const {
    return vessel->legacyAero.wingAspect;
}
void VESSEL::SetWingEffectiveness(double eff) const {
    vessel->legacyAero.wingEffectiveness = eff;
}
double VESSEL::GetWingEffectiveness() const {
    return vessel->legacyAero.wingEffectiveness;
}
