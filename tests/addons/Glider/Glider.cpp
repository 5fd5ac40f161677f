// Glider: a sailplane flown with elevator, rudder and ailerons, by the pilot's keys or its own.
#define ORBITER_MODULE
#include "OrbiterSdk.h"
#include "Include\GliderData.h"

// Wing: lift slope 2 pi up to the stall at 14 degrees, parabolic drag.
static void WingCoeff(VESSEL *v, double aoa, double M, double Re, void *context,
                      double *cl, double *cm, double *cd)
{
    // Beyond ±14° the angle of attack is held at the limit, so cl plateaus at 2π·0.244 ≈ 1.53
    // rather than falling off. The induced drag uses the wing aspect ratio with 0.8 as the span
    // efficiency.
    const double stall = 14.0 * RAD;
    double a = max(-stall, min(aoa, stall));
    *cl = 2.0 * PI * a;
    *cm = 0.0;
    *cd = 0.01 + oapiGetInducedDrag(*cl, GLIDER_WINGASPECT, 0.8);
}

// Tail plane and fin: symmetric, lift slope 3.5.
static void TailCoeff(VESSEL *v, double aoa, double M, double Re, void *context,
                      double *cl, double *cm, double *cd)
{
    // Clamped to ±0.3 rad: at the limit cl is 1.05 and cd is 0.01 + 0.05·0.09 = 0.0145.
    double a = max(-0.3, min(aoa, 0.3));
    *cl = 3.5 * a;
    *cm = 0.0;
    *cd = 0.01 + 0.05 * a * a;
}

class Glider : public VESSEL3 {
public:
    Glider(OBJHANDLE hVessel, int flightmodel) : VESSEL3(hVessel, flightmodel) {}
    void clbkSetClassCaps(FILEHANDLE cfg);
    int clbkConsumeBufferedKey(DWORD key, bool down, char *kstate);

    // Set in clbkSetClassCaps, before any key can act on it.
    UINT anim_elevator;
};

void Glider::clbkSetClassCaps(FILEHANDLE cfg)
{
    SetSize(8.0);
    SetEmptyMass(GLIDER_EMPTYMASS);
    SetPMI(_V(4.0, 5.0, 1.0));
    SetCrossSections(_V(1.5, 12.0, 0.8));
    SetRotDrag(_V(0.5, 0.5, 0.5));
    SetTouchdownPoints(_V(0, -0.6, 2.0), _V(-1, -0.6, -2.0), _V(1, -0.6, -2.0));

    CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, 0.1), WingCoeff, 0, GLIDER_WINGCHORD, GLIDER_WINGAREA,
                   GLIDER_WINGASPECT);
    // The tail plane lifts vertically at the tail arm. The fin, 0.5 m higher, lifts sideways.
    CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, -GLIDER_TAILARM), TailCoeff, 0, 0.5, 1.6, 5.0);
    CreateAirfoil3(LIFT_HORIZONTAL, _V(0, 0.5, -GLIDER_TAILARM), TailCoeff, 0, 0.6, 1.0, 2.0);

    // Static because the animation keeps a pointer to the transform, which must outlive it. It
    // turns mesh group 3 through 30° about x at the tail.
    static UINT elevator_grp[1] = {3};
    static MGROUP_ROTATE elevator(0, elevator_grp, 1, _V(0, 0, -GLIDER_TAILARM), _V(1, 0, 0),
                                  (float)(30.0 * RAD));
    // Default state 0.5 places a centred elevator mid-animation, so full deflection either way
    // spans 0 to 1.
    anim_elevator = CreateAnimation(0.5);
    AddAnimationComponent(anim_elevator, 0, 1, &elevator);

    // The elevator takes 0.5 s from 0 to full deflection and drives the elevator animation.
    CreateControlSurface3(AIRCTRL_ELEVATOR, 0.6, 1.6, _V(0, 0, -GLIDER_TAILARM), AIRCTRL_AXIS_XPOS,
                          0.5, anim_elevator);
    CreateControlSurface2(AIRCTRL_RUDDER, 0.4, 1.5, _V(0, 0.5, -GLIDER_TAILARM), AIRCTRL_AXIS_YPOS);
    // The ailerons at x = ±6 use opposite axes, so one aileron level deflects them oppositely and
    // rolls the glider.
    CreateControlSurface(AIRCTRL_AILERON, 0.3, 1.5, _V(6, 0, -0.3), AIRCTRL_AXIS_XPOS);
    CreateControlSurface(AIRCTRL_AILERON, 0.3, 1.5, _V(-6, 0, -0.3), AIRCTRL_AXIS_XNEG);
    CreateControlSurface(AIRCTRL_ELEVATORTRIM, 0.2, 1.5, _V(0, 0, -GLIDER_TAILARM));

    AddMesh("Glider");
}

// E pulls the elevator fully up, R centres it.
int Glider::clbkConsumeBufferedKey(DWORD key, bool down, char *kstate)
{
    if (!down) return 0;
    switch (key) {
    case OAPI_KEY_E:
        // This sets the module's level. The host adds the pilot's level to it, and the surface
        // then follows at its rate.
        SetControlSurfaceLevel(AIRCTRL_ELEVATOR, -1.0);
        return 1;
    case OAPI_KEY_R:
        SetControlSurfaceLevel(AIRCTRL_ELEVATOR, 0.0);
        return 1;
    }
    return 0;
}

DLLCLBK VESSEL *ovcInit(OBJHANDLE hvessel, int flightmodel)
{
    return new Glider(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL *vessel)
{
    if (vessel) delete (Glider*)vessel;
}
