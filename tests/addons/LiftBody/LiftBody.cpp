// Lifting body: a wingless craft flown on the simple aerodynamic model (no airfoils).
#define ORBITER_MODULE
#include "..\..\Orbitersdk\include\OrbiterAPI.h"
#include "..\..\Orbitersdk\include\VesselAPI.h"
#include <math.h>
#include <algorithm>
using namespace std;

// Lift coefficient as a function of the angle of attack.
static double LiftCoeff(double aoa)
{
    double a = min(max(aoa, -PI05), PI05);
    return 0.1 + 1.2 * sin(2.0 * (std::min)(a, max(-PI05, a)));
}

class LiftBody : public VESSEL2 {
public:
    LiftBody(OBJHANDLE hVessel, int flightmodel) : VESSEL2(hVessel, flightmodel) {}
    void clbkSetClassCaps(FILEHANDLE cfg)
    {
        SetSize(6.0);
        SetEmptyMass(8000.0);
        SetPMI(_V(6.0, 8.0, 3.0));
        SetCrossSections(_V(12.0, 40.0, 9.0));
        SetCW(0.2, 0.4, 0.8, 1.0);
        SetLiftCoeffFunc(LiftCoeff);
        SetWingAspect(1.2);
        SetWingEffectiveness(2.0);
        SetPitchMomentScale(1e-4);
        SetYawMomentScale(1e-4);
        SetTrimScale(5e-5);
    }
};

DLLCLBK VESSEL *ovcInit(OBJHANDLE hvessel, int flightmodel)
{
    return new LiftBody(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL *vessel)
{
    delete (LiftBody*)vessel;
}
