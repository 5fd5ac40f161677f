// What a module the host has loaded exports, found as the modules find each other's.
#pragma once

#include <stdexcept>
#include <string>

#include "win_services.h"

namespace support {

// The symbol of the loaded module, as a T (a function or a data pointer).
template <typename T>
T ModuleExport(const char* module, const char* symbol) {
    const HMODULE loaded = GetModuleHandleA(module);
    if (loaded == nullptr) throw std::runtime_error(std::string(module) + " is not loaded");
    const FARPROC address = GetProcAddress(loaded, symbol);
    if (address == nullptr) throw std::runtime_error(std::string(module) + " has no " + symbol);
    return reinterpret_cast<T>(address);
}

}  // namespace support
