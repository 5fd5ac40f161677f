// Docking pod: a pod with a docking port at each end, a main engine and pitch thrusters. D docks
// its front port with the rear port of the pod named on its DOCK_WITH line, U undocks it.
#define ORBITER_MODULE
#include "orbitersdk.h"
#include <stdio.h>
#include <string.h>

class DockingPod : public VESSEL3 {
public:
    DockingPod(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel)
    {
        partner[0] = 0;
        dock_events = 0;
    }
    void clbkSetClassCaps(FILEHANDLE cfg);
    void clbkLoadStateEx(FILEHANDLE scn, void *vs);
    void clbkSaveState(FILEHANDLE scn);
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate);
    void clbkDockEvent(int dock, OBJHANDLE mate);

    // Name of the pod whose rear port D docks with, read from DOCK_WITH: at most 63 characters
    // plus the terminator. Empty means D does nothing.
    char partner[64];
    // Incremented by each dock event; never reset or saved.
    int dock_events;
};

void DockingPod::clbkSetClassCaps(FILEHANDLE cfg)
{
    double mass = 1000.0;
    oapiReadItem_float(cfg, (char*)"PodMass", mass);
    SetSize(2.0);
    SetEmptyMass(mass);
    SetPMI(_V(1.5, 1.5, 0.5));

    // SetDockParams defines port 0, the front one, and CreateDock adds port 1, the rear one. Dock
    // below pairs this pod's port 0 with the partner's port 1.
    SetDockParams(_V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0));  // front port
    CreateDock(_V(0, 0, -2), _V(0, 0, -1), _V(0, 1, 0));   // rear port

    PROPELLANT_HANDLE tank = CreatePropellantResource(200.0);
    THRUSTER_HANDLE main = CreateThruster(_V(0, 0, -2), _V(0, 0, 1), 4000.0, tank, 3000.0);
    CreateThrusterGroup(&main, 1, THGROUP_MAIN);
    THRUSTER_HANDLE pitch[2];
    pitch[0] = CreateThruster(_V(0, 0, 1), _V(0, 1, 0), 100.0, tank, 3000.0);
    pitch[1] = CreateThruster(_V(0, 0, -1), _V(0, -1, 0), 100.0, tank, 3000.0);
    // The front thruster pushes +y and the rear one -y, so firing both gives a pitching couple
    // with little net force.
    CreateThrusterGroup(pitch, 2, THGROUP_ATT_PITCHUP);
}

void DockingPod::clbkLoadStateEx(FILEHANDLE scn, void *vs)
{
    char *line;
    while (oapiReadScenario_nextline(scn, line)) {
        // The keyword is matched case-insensitively, and line + 9 skips it. If no name follows,
        // sscanf fails and partner keeps its value. Every other line goes to the default parser.
        if (!_strnicmp(line, "DOCK_WITH", 9)) sscanf(line + 9, "%63s", partner);
        else ParseScenarioLineEx(line, vs);
    }
}

void DockingPod::clbkSaveState(FILEHANDLE scn)
{
    // The default state is written first. DOCK_WITH follows only when a partner is named, so a
    // save reads back the same partner.
    VESSEL3::clbkSaveState(scn);
    if (partner[0]) oapiWriteScenario_string(scn, (char*)"DOCK_WITH", partner);
}

int DockingPod::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate)
{
    // Key releases are never consumed.
    if (!down) return 0;
    // D is consumed whenever a partner is named, even if no vessel by that name exists and nothing
    // docks.
    if (key == OAPI_KEY_D && partner[0]) {
        OBJHANDLE hPartner = oapiGetVesselByName(partner);
        if (hPartner) Dock(hPartner, 0, 1, 1);
        return 1;
    }
    if (key == OAPI_KEY_U) {
        // U undocks every port.
        Undock(ALLDOCKS);
        return 1;
    }
    return 0;
}

void DockingPod::clbkDockEvent(int dock, OBJHANDLE mate)
{
    dock_events++;
}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hvessel, int flightmodel)
{
    return new DockingPod(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL *vessel)
{
    if (vessel) delete (DockingPod*)vessel;
}
