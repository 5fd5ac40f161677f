// The upper stage's scenario lines: the nozzle glow ("Misc") and the fairing ("Fairing"). Lines
// the stage does not own go to the payload library and then to the host.
#include <cmath>
#include <cstdio>

#include "eds.h"
#include "formatted_text.h"
#include "host_text.h"
#include "scenario_lines.h"

namespace {

constexpr const char* kGlowKey = "Misc";
constexpr const char* kFairingKey = "Fairing";

}  // namespace

void EDS::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line;
    while (oapiReadScenario_nextline(scn, line)) {
        if (const char* values = ValuesAfterKey(line, kGlowKey)) {
            float glow = engineGlow;
            std::sscanf(values, "%f", &glow);
            if (std::isfinite(glow)) engineGlow = glow;  // else unreadable, as a missing value
        } else if (const char* values = ValuesAfterKey(line, kFairingKey)) {
            std::sscanf(values, "%i %i", &fairingType, &fairingAttached);
        } else {
            PayloadManager::loadState(this, line);
            ParseScenarioLineEx(line, status);
        }
    }
}

void EDS::clbkSaveState(FILEHANDLE scn) {
    VesselWithPM::clbkSaveState(scn);  // the host's lines, then the payload library's
    oapiWriteScenario_string(scn, HostText(kGlowKey),
                             FormattedText("%f", static_cast<double>(engineGlow)).data());
    oapiWriteScenario_string(scn, HostText(kFairingKey),
                             FormattedText("%i %i", fairingType, fairingAttached).data());
}
