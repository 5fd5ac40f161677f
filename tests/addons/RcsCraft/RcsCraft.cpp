// RCS craft: a small spacecraft flown with its main engine and twelve attitude thrusters.
// Written for the simulator's SDK; built on Windows with the SDK's headers and libraries.
#define ORBITER_MODULE
#define STRICT
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include "OrbiterSDK.h"

// With a full tank the craft weighs 1500 kg. CRAFT_ISP is an exhaust speed, so at full thrust the
// fuel flow is 2000 / 3000 ≈ 0.67 kg/s.
const double CRAFT_EMPTYMASS = 1000.0;  // kg
const double CRAFT_FUELMASS = 500.0;    // kg
const double CRAFT_ISP = 3000.0;        // m/s
const double CRAFT_MAXMAINTH = 2000.0;  // N
const double CRAFT_MAXRCSTH = 50.0;     // N

class RcsCraft : public VESSEL4 {
public:
    // tag starts empty, so a craft whose scenario has no TAG line saves none.
    RcsCraft(OBJHANDLE hVessel, int flightmodel) : VESSEL4(hVessel, flightmodel) { tag[0] = 0; }
    void clbkSetClassCaps(FILEHANDLE cfg);
    void clbkLoadStateEx(FILEHANDLE scn, void *vs);
    void clbkSaveState(FILEHANDLE scn);
    void clbkPostCreation();
    void clbkPostStep(double simt, double simdt, double mjd);
    bool clbkLoadPanel2D(int id, PANELHANDLE hPanel, DWORD viewW, DWORD viewH);

    // Holds at most 63 characters plus the terminator, matching the %63s read in clbkLoadStateEx.
    // An empty tag means no tag.
    char tag[64];
    // Set in clbkPostCreation; clbkLoadPanel2D uses whatever this holds.
    SURFHANDLE panel_tex;
};

// The craft's status page, an MFD mode of its own.
static OAPI_MSGTYPE StatusMsgProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam)
{
    return 0;
}

void RcsCraft::clbkSetClassCaps(FILEHANDLE cfg)
{
    // th_rcs holds twelve attitude thrusters ([0]-[11]) plus one forward and one backward thruster
    // ([12], [13]). th_group is refilled before each group is created.
    THRUSTER_HANDLE th_main, th_rcs[14], th_group[4];

    SetSize(3.0);
    SetEmptyMass(CRAFT_EMPTYMASS);
    SetPMI(_V(2.0, 2.0, 1.0));
    SetCrossSections(_V(8, 8, 4));
    SetRotDrag(_V(0.1, 0.1, 0.1));
    SetCOG_elev(1.5);
    ClearExhaustRefs();
    ClearAttExhaustRefs();

    // One tank feeds the main, attitude, retro and hover thrusters.
    PROPELLANT_HANDLE tank = CreatePropellantResource(CRAFT_FUELMASS);
    th_main = CreateThruster(_V(0, 0, -2), _V(0, 0, 1), CRAFT_MAXMAINTH, tank, CRAFT_ISP);
    CreateThrusterGroup(&th_main, 1, THGROUP_MAIN);

    // Thrusters [0]-[7] sit at the four corners of the front end (z = 3) and the rear end (z = -3)
    // and push along ±y. Thrusters [8]-[11] sit at the same ends and push along ±x.
    th_rcs[0] = CreateThruster(_V(1, 0, 3), _V(0, 1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[1] = CreateThruster(_V(1, 0, 3), _V(0, -1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[2] = CreateThruster(_V(-1, 0, 3), _V(0, 1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[3] = CreateThruster(_V(-1, 0, 3), _V(0, -1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[4] = CreateThruster(_V(1, 0, -3), _V(0, 1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[5] = CreateThruster(_V(1, 0, -3), _V(0, -1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[6] = CreateThruster(_V(-1, 0, -3), _V(0, 1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[7] = CreateThruster(_V(-1, 0, -3), _V(0, -1, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[8] = CreateThruster(_V(1, 0, 3), _V(-1, 0, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[9] = CreateThruster(_V(-1, 0, 3), _V(1, 0, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[10] = CreateThruster(_V(1, 0, -3), _V(-1, 0, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[11] = CreateThruster(_V(-1, 0, -3), _V(1, 0, 0), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[12] = CreateThruster(_V(0, 0, -3), _V(0, 0, 1), CRAFT_MAXRCSTH, tank, CRAFT_ISP);
    th_rcs[13] = CreateThruster(_V(0, 0, 3), _V(0, 0, -1), CRAFT_MAXRCSTH, tank, CRAFT_ISP);

    // Pitch up pairs upward pushes at the front ([0], [2]) with downward pushes at the rear ([5],
    // [7]), giving a couple with no net force. Pitch down is the mirror set.
    th_group[0] = th_rcs[0]; th_group[1] = th_rcs[2]; th_group[2] = th_rcs[5]; th_group[3] = th_rcs[7];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_PITCHUP);
    th_group[0] = th_rcs[1]; th_group[1] = th_rcs[3]; th_group[2] = th_rcs[4]; th_group[3] = th_rcs[6];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_PITCHDOWN);
    // For bank left, the right side (x = 1) pushes up with [0] and [4] while the left side pushes
    // down with [3] and [7]. Bank right reverses this.
    th_group[0] = th_rcs[0]; th_group[1] = th_rcs[4]; th_group[2] = th_rcs[3]; th_group[3] = th_rcs[7];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_BANKLEFT);
    th_group[0] = th_rcs[1]; th_group[1] = th_rcs[5]; th_group[2] = th_rcs[2]; th_group[3] = th_rcs[6];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_BANKRIGHT);
    // Yaw uses one sideways thruster at each end pushing opposite ways, for example [8] at the
    // front toward -x and [11] at the rear toward +x.
    th_group[0] = th_rcs[8]; th_group[1] = th_rcs[11];
    CreateThrusterGroup(th_group, 2, THGROUP_ATT_YAWLEFT);
    th_group[0] = th_rcs[9]; th_group[1] = th_rcs[10];
    CreateThrusterGroup(th_group, 2, THGROUP_ATT_YAWRIGHT);
    // Translation groups use thrusters that all push the same way, so their torques cancel and
    // only a net force remains.
    th_group[0] = th_rcs[0]; th_group[1] = th_rcs[2]; th_group[2] = th_rcs[4]; th_group[3] = th_rcs[6];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_UP);
    th_group[0] = th_rcs[1]; th_group[1] = th_rcs[3]; th_group[2] = th_rcs[5]; th_group[3] = th_rcs[7];
    CreateThrusterGroup(th_group, 4, THGROUP_ATT_DOWN);
    th_group[0] = th_rcs[8]; th_group[1] = th_rcs[10];
    CreateThrusterGroup(th_group, 2, THGROUP_ATT_LEFT);
    th_group[0] = th_rcs[9]; th_group[1] = th_rcs[11];
    CreateThrusterGroup(th_group, 2, THGROUP_ATT_RIGHT);
    CreateThrusterGroup(th_rcs + 12, 1, THGROUP_ATT_FORWARD);
    CreateThrusterGroup(th_rcs + 13, 1, THGROUP_ATT_BACK);

    // The retro engine gives half the main thrust, 1000 N.
    THRUSTER_HANDLE th_retro = CreateThruster(_V(0, 0, 2), _V(0, 0, -1), CRAFT_MAXMAINTH / 2, tank, CRAFT_ISP);
    CreateThrusterGroup(&th_retro, 1, THGROUP_RETRO);
    THRUSTER_HANDLE th_hover = CreateThruster(_V(0, -1, 0), _V(0, 1, 0), CRAFT_MAXMAINTH, tank, CRAFT_ISP);
    CreateThrusterGroup(&th_hover, 1, THGROUP_HOVER);

    AddMesh("ShuttlePB");
}

void RcsCraft::clbkLoadStateEx(FILEHANDLE scn, void *vs)
{
    char *line;
    while (oapiReadScenario_nextline(scn, line)) {
        // Any line starting with TAG, in any case, is read as the tag. Every other line goes to
        // the standard parser, so position, fuel and the rest are still loaded.
        if (!_strnicmp(line, "TAG", 3)) {
            sscanf(line + 3, "%63s", tag);
        } else {
            ParseScenarioLineEx(line, vs);
        }
    }
}

void RcsCraft::clbkSaveState(FILEHANDLE scn)
{
    // The base class writes the standard state first; the TAG line follows only when a tag is set.
    VESSEL4::clbkSaveState(scn);
    if (tag[0]) oapiWriteScenario_string(scn, (char*)"TAG", tag);
}

// Cockpit, radios and the status page are set up once the craft exists.
void RcsCraft::clbkPostCreation()
{
    EnableTransponder(true);
    InitNavRadios(2);
    panel_tex = oapiLoadTexture("RcsCraft\\panel.dds", true);
    HDC hDC = oapiGetDC(panel_tex);
    oapiReleaseDC(panel_tex, hDC);
    oapiColourFill(panel_tex, 0x000000);
    oapiBlt(panel_tex, panel_tex, 0, 0, 0, 0, 64, 64);
    oapiVCRegisterArea(0, PANEL_REDRAW_NEVER, PANEL_MOUSE_IGNORE);
    oapiVCSetAreaClickmode_Spherical(0, _V(0, 1, 2), 0.1);
    VCHUDSPEC hud = {0, 1, {0, 1, 2}, 0.2};
    oapiVCRegisterHUD(&hud);
    // The event is recorded only when the session is not a playback, so a replay does not record
    // it again.
    if (!Playback()) RecordEvent("CRAFT", "ready");

    // Static storage keeps the name alive after this method returns.
    static char name[] = "Craft status";
    MFDMODESPECEX spec;
    spec.name = name;
    spec.key = OAPI_KEY_C;
    spec.context = 0;
    spec.msgproc = StatusMsgProc;
    RegisterMFDMode(spec);
}

bool RcsCraft::clbkLoadPanel2D(int id, PANELHANDLE hPanel, DWORD viewW, DWORD viewH)
{
    SetPanelBackground(hPanel, &panel_tex, 1, 0, 1024, 512);
    SetPanelScaling(hPanel, 1.0, 1.0);
    RegisterPanelMFDGeometry(hPanel, MFD_LEFT, 0, 1);
    RegisterPanelArea(hPanel, 0, _R(0, 0, 64, 64), PANEL_REDRAW_NEVER, PANEL_MOUSE_LBDOWN);
    return true;
}

// The main engine never burns more than the tank holds for another minute.
void RcsCraft::clbkPostStep(double simt, double simdt, double mjd)
{
    double level = GetThrusterGroupLevel(THGROUP_MAIN);
    // This is the level at which the remaining fuel lasts 60 s. With 20 kg left the limit is 20 ×
    // 3000 / 120000 = 0.5; a full 500 kg tank gives 12.5, which never limits.
    double allowed = GetFuelMass() * CRAFT_ISP / (60.0 * CRAFT_MAXMAINTH);
    if (level > allowed) SetThrusterGroupLevel(THGROUP_MAIN, min(level, allowed));
    // Once kill-rotation is on, the tag changes from tumbling (any case) to stopping, which
    // clbkSaveState then writes out.
    if (!_stricmp(tag, "tumbling") && GetNavmodeState(NAVMODE_KILLROT)) strcpy(tag, "stopping");
}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hvessel, int flightmodel)
{
    return new RcsCraft(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL *vessel)
{
    // Deleting through an RcsCraft pointer runs the derived destructor.
    if (vessel) delete (RcsCraft*)vessel;
}
