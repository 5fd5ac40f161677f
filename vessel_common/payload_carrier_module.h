// Include in exactly one source file of a module whose vessels carry payloads through the payload
// library: the scenario editor shows the library's page for its vessels.
#pragma once

#include "payload_manager.h"

DLLCLBK void secInit(HWND editor, OBJHANDLE vessel) {
    PayloadManager::DefineScenarioEditorPage(editor, vessel);
}
