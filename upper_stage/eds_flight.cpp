// The upper stage in flight: the glowing nozzle, the pilot's keys and the fairing jettison.
#include "eds.h"
#include "engine_glow.h"

namespace {

const VECTOR3 kFairingMeshOffset = {{0, 0, 4.6}};  // [m]

}  // namespace

void EDS::clbkPostStep(double simt, double simdt, double mjd) {
    // The payload library's step runs first, then the glow, which colours material slot 0 of the
    // main mesh, the slot clbkVisualCreated made cold.
    VesselWithPM::clbkPostStep(simt, simdt, mjd);
    StepEngineGlow(*this, simdt, engineGlow, nozzleMaterial, devMesh, 0);
}

int EDS::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    // Only presses are handled; key releases go back to the host unconsumed.
    if (!down) return 0;
    switch (key) {
        case OAPI_KEY_J:
            ReleaseLastPayload();
            return 1;
        case OAPI_KEY_K:
            // Ctrl+K goes back to the host unconsumed; plain K jettisons the fairing.
            if (KEYMOD_CONTROL(kstate)) return 0;
            JettisonFairing();
            return 1;
        default:
            return 0;
    }
}

void EDS::ReleaseLastPayload() {
    const int count = PayloadManager::GetPayloadsNumber(this);
    // Releases the payload at the highest index, count - 1; with no payloads nothing happens.
    if (count > 0) PayloadManager::DetachPayloadByIndex(this, count - 1);
}

void EDS::JettisonFairing() {
    staging::JettisonFairing(Fairing());
}

staging::FairingCarrier EDS::Fairing() {
    return {*this,           kFairingMeshOffset, fairingType,    fairingAttached,
            fairingMass,     fairingMeshes,      fairingSection, fairingMeshName,
            fairingMassText, prefsPath,          spawnedVessel,  spawnedVesselObj};
}
