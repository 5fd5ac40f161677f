// Propellant resources.
#include <algorithm>

#include "vessel/host_vessel.h"
#include "vessel/module_values.h"

// A negative mass means full: maxmass 1000 with mass -1 gives a 1000 kg tank. If either mass fails
// takeMass, the tank keeps the values TankRecord starts with, and the efficiency is checked on its
// own.
PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxmass, double mass,
                                                   double efficiency) const {
    auto tank = std::make_unique<sim::TankRecord>();
    // A tank defined with masses no tank holds is made empty.
    const bool full = mass < 0.0;
    if (sim::takeMass(*vessel, {"CreatePropellantResource"}, maxmass, true) &&
        (full || sim::takeMass(*vessel, {"CreatePropellantResource"}, mass, true))) {
        tank->maxMass = maxmass;
        tank->mass = full ? maxmass : mass;
    }
    if (sim::takeFinite(*vessel, {"CreatePropellantResource"}, {efficiency}))
        tank->efficiency = efficiency;
    // The step-start mass matches the initial mass, so the first step begins from the tank's real
    // contents.
    tank->massAtStepStart = tank->mass;
    vessel->tanks.push_back(std::move(tank));
    // The handle is the raw pointer owned by tanks; it stays valid until DelPropellantResource or
    // ClearPropellantResources frees it.
    return vessel->tanks.back().get();
}

void VESSEL::DelPropellantResource(PROPELLANT_HANDLE& ph) const {
    sim::TankRecord* tank = vessel->tank(ph);
    if (tank == nullptr) return;
    // Thrusters fed by this tank and the explicit default are detached before the record is freed,
    // so neither keeps a dangling pointer; the caller's handle is then nulled.
    for (const auto& th : vessel->thrusters) {
        if (th->tank == tank) th->tank = nullptr;
    }
    if (vessel->explicitDefaultTank == tank) vessel->explicitDefaultTank = nullptr;
    std::erase_if(vessel->tanks, [&](const auto& t) { return t.get() == tank; });
    ph = nullptr;
}

void VESSEL::ClearPropellantResources() const {
    for (const auto& th : vessel->thrusters) th->tank = nullptr;
    vessel->explicitDefaultTank = nullptr;
    vessel->tanks.clear();
}

void VESSEL::SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const {
    // Whatever tank() yields for the handle becomes the explicit default;
    // GetDefaultPropellantResource returns defaultTank(), which decides what is reported.
    vessel->explicitDefaultTank = vessel->tank(ph);
}
PROPELLANT_HANDLE VESSEL::GetDefaultPropellantResource() const {
    return vessel->defaultTank();
}

PROPELLANT_HANDLE VESSEL::GetPropellantHandleByIndex(DWORD idx) const {
    return idx < vessel->tanks.size() ? vessel->tanks[idx].get() : nullptr;
}

DWORD VESSEL::GetPropellantCount() const {
    return static_cast<DWORD>(vessel->tanks.size());
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
    sim::TankRecord* tank = vessel->tank(ph);
    // Ignored for an unknown tank or a mass takeMass rejects; the new mass is not compared with
    // maxMass here.
    if (tank != nullptr && sim::takeMass(*vessel, {"SetPropellantMass", ph}, mass, true))
        tank->mass = mass;
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const {
    const sim::TankRecord* tank = vessel->tank(ph);
    // Like the other per-tank getters here, this gives 0 for a handle tank() does not resolve.
    return tank != nullptr ? tank->mass : 0.0;
}

void VESSEL::SetPropellantMaxMass(PROPELLANT_HANDLE ph, double maxmass) const {
    sim::TankRecord* tank = vessel->tank(ph);
    if (tank != nullptr && sim::takeMass(*vessel, {"SetPropellantMaxMass", ph}, maxmass, true)) {
        tank->maxMass = maxmass;
        // Lowering the capacity pulls the contents down with it: max 500 on a tank holding 800
        // leaves 500, while raising it leaves the mass unchanged.
        tank->mass = std::min(tank->mass, maxmass);
    }
}

double VESSEL::GetPropellantMaxMass(PROPELLANT_HANDLE ph) const {
    const sim::TankRecord* tank = vessel->tank(ph);
    return tank != nullptr ? tank->maxMass : 0.0;
}

double VESSEL::GetPropellantEfficiency(PROPELLANT_HANDLE ph) const {
    const sim::TankRecord* tank = vessel->tank(ph);
    return tank != nullptr ? tank->efficiency : 0.0;
}

double VESSEL::GetPropellantFlowrate(PROPELLANT_HANDLE ph) const {
    const sim::TankRecord* tank = vessel->tank(ph);
    return tank != nullptr ? tank->flowRate : 0.0;
}

double VESSEL::GetTotalPropellantMass() const {
    return vessel->propellantMass();
}
double VESSEL::GetFuelMass() const {
    // The fuel read-outs use the default tank; when there is none, GetPropellantMass and
    // GetPropellantMaxMass give 0.
    return GetPropellantMass(vessel->defaultTank());
}
double VESSEL::GetMaxFuelMass() const {
    return GetPropellantMaxMass(vessel->defaultTank());
}
