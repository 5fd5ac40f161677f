// The Arvex-EDS module's entry points.
// The module's build date and version come with the host's header in this one source.
#define ORBITER_MODULE
#include "eds.h"
#include "payload_carrier_module.h"

DLLCLBK void InitModule(HINSTANCE) {}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    return new EDS(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<EDS*>(vessel);
}
