// The SDK library's part of every module whose source defines ORBITER_MODULE (the module's
// reference to oapiModuleGlue draws it in): the version of the interface the module was built
// against, and the load handler that hands the module, by its base address, to the host as soon
// as it is loaded. On Windows the same object calls the module's ExitModule when it is unloaded;
// the headless host calls ExitModule itself before it unloads a module.
#include "host_interface.h"

#ifdef _WIN32
extern "C" IMAGE_DOS_HEADER __ImageBase;
#else
#include <dlfcn.h>
#endif

DLLCLBK int GetModuleVersion() {
    static const int version = [] {
        char interfaceDate[] = "Aug 28 2016";
        return Date2Int(interfaceDate);
    }();
    return version;
}

void oapiModuleGlue() {}

namespace {

HINSTANCE thisModule() {
#ifdef _WIN32
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&oapiModuleGlue), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
#endif
}

class ModuleAttachment {
  public:
    ModuleAttachment() {
        InitLib(thisModule());
#ifdef _WIN32
        exitModule_ = reinterpret_cast<ModuleHook>(
            reinterpret_cast<void (*)()>(GetProcAddress(thisModule(), "ExitModule")));
#endif
    }
#ifdef _WIN32
    ~ModuleAttachment() {
        if (exitModule_ != nullptr) exitModule_(thisModule());
    }

  private:
    using ModuleHook = void (*)(HINSTANCE);
    ModuleHook exitModule_ = nullptr;
#endif
};

const ModuleAttachment attachment;

}  // namespace
