// Entry points of the Arvex_MFD plug-in: registration of the "Tessaron control" mode and the
// message procedure through which the host makes an instance for each MFD that shows it.
// The module's build date and version come with the host's header in this one source.
#define ORBITER_MODULE
#include "arvex_mfd.h"
#include "mfd_state.h"

namespace {

char kModeName[] = "Tessaron control";

// The procedure hands the host the new MFD object as its result, whose type depends on the host:
// int in the 2016 host, pointer-sized in 64-bit builds of the current one.
using MsgResult = decltype(MFDMODESPECEX().msgproc(0, 0, 0, 0));

MsgResult MsgProc(UINT msg, UINT, WPARAM wparam, LPARAM lparam) {
    if (msg != OAPI_MSG_MFD_OPENED) return 0;
    auto* mfd = new Arvex_MFD(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<VESSEL*>(lparam));
    return reinterpret_cast<MsgResult>(mfd);
}

}  // namespace

// Payload vessels that carry this flag take XR vessel control commands from a carrier.
DLLCLBK bool XRVesselCtrlFlag;
bool XRVesselCtrlFlag = true;

DLLCLBK void InitModule(HINSTANCE) {
    MFDMODESPECEX spec;
    spec.name = kModeName;
    spec.key = OAPI_KEY_Q;
    spec.context = nullptr;
    spec.msgproc = MsgProc;
    ModuleState().modeId = oapiRegisterMFDMode(spec);
}

DLLCLBK void ExitModule(HINSTANCE) {
    oapiUnregisterMFDMode(ModuleState().modeId);
}
