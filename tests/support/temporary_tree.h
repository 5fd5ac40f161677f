// A runtime tree of a test's own: the parts of the built tree it asks for, and the files it
// writes itself. The tree is the current directory while it lives, as the simulator's folder is
// for the modules (they read the preferences from there).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/temporary_folder.h"

namespace support {

// What a tree takes from the built one. The modules are linked; the rest is copied, so that a
// test changes a file of its own tree only.
struct TreeContents {
    bool modules = true;       // Modules/: the built modules and plug-ins
    bool classes = true;       // Config/Arvex/: the shipped vessel classes
    bool preferences = false;  // Arvex_Prefs.ini
    bool scenarios = false;    // Scenarios/
    bool settings = false;     // Orbiter.cfg: the plug-ins loaded at start
};

class TemporaryTree {
  public:
    // In a folder named "arvex-<name>-" and a unique suffix.
    TemporaryTree(const std::string& name, const TreeContents& contents);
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
