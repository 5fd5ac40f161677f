// InitLib: the host export a module's load handler calls with the module's base address; and
// Date2Int, with which modules turn a build date into a version number.
// The host notes the module, its build date and interface version in its log; InitModule
// itself is called by the loader once the module is fully loaded, so that the module's own
// static data exist when it runs.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "files/text.h"
#include "orbiter_api.h"
#include "runtime/world.h"

namespace {

// "<file> [Build <date>, API <version>]" from the module's own exports, where it has them.
std::string describe(const char* file) {
    std::string text = file;
    void* self = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (self == nullptr) return text;
    const auto date = reinterpret_cast<char* (*)()>(dlsym(self, "ModuleDate"));
    const auto version = reinterpret_cast<int (*)()>(dlsym(self, "GetModuleVersion"));
    if (date != nullptr && version != nullptr) {
        text += std::string(" [Build ") + date() + ", API " + std::to_string(version()) + "]";
    }
    dlclose(self);
    return text;
}

}  // namespace

void InitLib(HINSTANCE hModule) {
    Dl_info info{};
    const bool found =
        dladdr(reinterpret_cast<void*>(hModule), &info) != 0 && info.dli_fname != nullptr;
    if (sim::World* w = sim::activeWorld())
        w->log.push_back("Module " + (found ? describe(info.dli_fname) : "?"));
}

int Date2Int(char* date) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    constexpr int kUnknownMonth = 13;
    if (date == nullptr) return 0;
    char month[4] = {};
    int day = 0;
    int year = 0;
    std::sscanf(date, "%3s %d %d", month, &day, &year);
    int number = kUnknownMonth;
    for (int i = 0; i < 12; ++i) {
        if (sim::text::equalsNoCase(month, kMonths[i])) number = i + 1;
    }
    return (year % 100) * 10000 + number * 100 + day;
}
