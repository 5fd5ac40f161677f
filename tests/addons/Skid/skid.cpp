// Skid: a sledge on runners, its centre of gravity 0.8 m over the ground. Its friction along and
// across the runners is set by the FRICTION line of its scenario (default 0.2 and 0.6).
#define ORBITER_MODULE
#include "Orbitersdk.h"
#include <stdio.h>

class Skid : public VESSEL2 {
public:
    Skid(OBJHANDLE hVessel, int flightmodel) : VESSEL2(hVessel, flightmodel)
    {
        mu_lng = 0.2;
        mu_lat = 0.6;
    }
    void clbkSetClassCaps(FILEHANDLE cfg)
    {
        SetSize(2.0);
        SetEmptyMass(500.0);
        SetPMI(_V(1.0, 1.2, 0.5));
        SetCOG_elev(0.8);
        SetSurfaceFrictionCoeff(mu_lng, mu_lat);
    }
    void clbkLoadStateEx(FILEHANDLE scn, void *vs)
    {
        char *line;
        while (oapiReadScenario_nextline(scn, line)) {
            if (!_strnicmp(line, "FRICTION", 8) && sscanf(line + 8, "%lf%lf", &mu_lng, &mu_lat) == 2)
                SetSurfaceFrictionCoeff(mu_lng, mu_lat);
            else
                ParseScenarioLineEx(line, vs);
        }
    }

    double mu_lng, mu_lat;
};

DLLCLBK VESSEL *ovcInit(OBJHANDLE hvessel, int flightmodel)
{
    return new Skid(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL *vessel)
{
    delete (Skid*)vessel;
}
