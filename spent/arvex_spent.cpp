// The module's build date and version come with the host's header in this one source.
#define ORBITER_MODULE
#include "arvex_spent.h"

#include <cmath>
#include <cstdio>

#include "host_text.h"
#include "scenario_lines.h"
#include "spent_part_message.h"

namespace {

constexpr double kKickTankMass = 1.0;                 // separation thruster propellant [kg]
constexpr double kConfiguredEmptyMass = 250;          // fairing half [kg]
constexpr double kConfiguredSize = 10;                // mean radius [m]
const VECTOR3 kConfiguredPMI = {66.69, 65.46, 6.77};  // [m^2]
const VECTOR3 kConfiguredCrossSections = {8.65, 33.75, 2.81};  // [m^2]
const VECTOR3 kKickPosition = {0, 0, 8};                       // [m]
const VECTOR3 kKickDirection = {0, 1, 0};
constexpr double kKickThrust = 5000;         // [N]
constexpr double kKickIsp = 5000;            // vacuum specific impulse [m/s]
constexpr double kKickIspRef = 0;            // no pressure dependence
constexpr double kKickPressureRef = 101400;  // [Pa]
constexpr double kLifetime = 60;             // lifetime of a configured part [s]
// Airspeed above which ground contact destroys a plain part [m/s].
constexpr double kImpactSpeed = 10;

constexpr const char* kMeshKey = "Mesh";
constexpr const char* kTimerKey = "Timer";

}  // namespace

Arvex_spent::Arvex_spent(OBJHANDLE hVessel, int flightModel) : VESSEL3(hVessel, flightModel) {}

void Arvex_spent::clbkSetClassCaps(FILEHANDLE cfg) {
    oapiReadItem_int(cfg, HostText("Config"), config);
    kickTank = CreatePropellantResource(kKickTankMass, -1, 1.0);
    if (config != 1) return;
    SetEmptyMass(kConfiguredEmptyMass);
    SetSize(kConfiguredSize);
    SetPMI(kConfiguredPMI);
    SetCrossSections(kConfiguredCrossSections);
    kickThruster = CreateThruster(kKickPosition, kKickDirection, kKickThrust, kickTank, kKickIsp,
                                  kKickIspRef, kKickPressureRef);
}

void Arvex_spent::clbkPostCreation() {
    // A configured part pushes itself clear of the vehicle until its 1 kg tank runs dry. One
    // loaded from a scenario after that stays cold: the host turns a dry engine off, and a
    // saved scenario must read back as it was written.
    if (config == 1 && GetPropellantMass(kickTank) > 0.0) SetThrusterLevel(kickThruster, 1.0);
}

void Arvex_spent::clbkPostStep(double, double simdt, double) {
    if (config == 0) {
        if (GroundContact() && GetAirspeed() > kImpactSpeed) DeleteSelf();
    } else if (config == 1) {
        if (lifeTimer < kLifetime) {
            lifeTimer += simdt;
        } else {
            DeleteSelf();
        }
    }
}

int Arvex_spent::clbkGeneric(int msgid, int, void* context) {
    if (msgid == kSpentPartMeshMessage && context != nullptr)
        ShowMesh(static_cast<const char*>(context));
    return 0;
}

void Arvex_spent::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) {
        if (const char* values = ValuesAfterKey(line, kMeshKey)) {
            // The name follows one separator. A bare keyword names no mesh; the name never
            // starts beyond the line's end.
            ShowMesh(*values != '\0' ? values + 1 : "");
        } else if (const char* values = ValuesAfterKey(line, kTimerKey)) {
            double timer = lifeTimer;
            std::sscanf(values, "%lf", &timer);
            if (std::isfinite(timer)) lifeTimer = timer;  // else unreadable: no lifetime to count
        } else {
            ParseScenarioLineEx(line, status);
        }
    }
}

void Arvex_spent::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    if (config != 1) return;
    // Written whole: a name cut to a fixed line length would name another mesh on loading. Only
    // a ';' (a preferences value may hold one) ends it: the scenario reader takes what follows
    // as a comment, and a save must read back as it was written.
    oapiWriteScenario_string(scn, HostText(kMeshKey),
                             HostText(meshName.substr(0, meshName.find(';'))));
    oapiWriteScenario_float(scn, HostText(kTimerKey), lifeTimer);
}

void Arvex_spent::ShowMesh(const char* name) {
    meshName = name;
    AddMesh(meshName.c_str());
}

// By handle, not by name: another vessel may bear the same name.
void Arvex_spent::DeleteSelf() {
    oapiDeleteVessel(GetHandle(), nullptr);
}

// ---- module entry points ----

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    return new Arvex_spent(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<Arvex_spent*>(vessel);
}
