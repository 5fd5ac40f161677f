// A runtime tree of a test's own: the parts of the built tree it asks for, and the files it
// writes itself. The tree is the current directory while it lives, as the simulator's folder is
// for the modules (they read the preferences from there).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/temporary_folder.h"

namespace support {

// The parts of the built tree a tree takes, or-ed together. The modules are linked; the rest is
// copied, so that a test changes a file of its own tree only.
enum TreePart : unsigned {
    kModules = 1u << 0,      // Modules/: the built modules and plug-ins
    kClasses = 1u << 1,      // Config/Arvex/: the shipped vessel classes
    kPreferences = 1u << 2,  // Arvex_Prefs.ini
    kScenarios = 1u << 3,    // Scenarios/
    kSettings = 1u << 4,     // Orbiter.cfg: the plug-ins loaded at start
};

class TemporaryTree {
  public:
    // In a folder named "arvex-<name>-" and a unique suffix.
    TemporaryTree(const std::string& name, unsigned parts);
    ~TemporaryTree();
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;

    const std::filesystem::path& root() const { return folder_.path(); }

    // Replaces a file below the tree.
    void Write(const std::filesystem::path& relative, std::string_view text) const;
    // A vessel class Config/<folder>/<name>.cfg holding `items`; returns its class name.
    std::string WriteClass(const std::string& folder, const std::string& name,
                           const std::string& items) const;

  private:
    std::filesystem::path previousDirectory_;
    TemporaryFolder folder_;
};

// The "Module" item of a class configuration.
std::string ModuleItem(const std::string& module);

}  // namespace support
