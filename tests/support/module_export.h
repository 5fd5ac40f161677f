// What a module the host has loaded exports, found as the modules find each other's.
#pragma once

#include <stdexcept>
#include <string>

#include <windows.h>

namespace support {

// The symbol of the loaded module, as a T (a function or a data pointer).
template <typename T>
T ModuleExport(const char* module, const char* symbol) {
    const HMODULE loaded = GetModuleHandleA(module);
    if (loaded == nullptr) throw std::runtime_error(std::string(module) + " is not loaded");
    const FARPROC address = GetProcAddress(loaded, symbol);
    if (address == nullptr) throw std::runtime_error(std::string(module) + " has no " + symbol);
    // FARPROC is a function type of its own; the cast passes through the one that matches all.
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(address));
}

}  // namespace support
