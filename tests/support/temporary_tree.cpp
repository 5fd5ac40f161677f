/*
 * Assembles a runtime tree in a temporary folder from the parts chosen by the bit mask, then makes
 * that tree the current directory. Modules are linked rather than copied, while the class folder,
 * preferences, scenarios and settings are copied. The destructor restores the previous directory.
 */
#include "support/temporary_tree.h"

#include "support/built_tree.h"

namespace fs = std::filesystem;

namespace support {

TemporaryTree::TemporaryTree(const std::string& name, unsigned parts)
    : previousDirectory_(fs::current_path()), folder_("arvex-" + name) {
    const fs::path built = BuiltTree();
    const fs::path& tree = root();
    // Modules is a symbolic link into the built tree.
    if (parts & kModules) fs::create_directory_symlink(built / "Modules", tree / "Modules");
    // Config is always made, so WriteClass works even without kClasses.
    fs::create_directories(tree / "Config");
    if (parts & kClasses) {
        fs::copy(built / "Config" / "Arvex", tree / "Config" / "Arvex",
                 fs::copy_options::recursive);
    }
    if (parts & kPreferences) fs::copy_file(built / "Arvex_Prefs.ini", tree / "Arvex_Prefs.ini");
    if (parts & kScenarios) {
        fs::copy(built / "Scenarios", tree / "Scenarios", fs::copy_options::recursive);
    }
    if (parts & kSettings) fs::copy_file(built / "Orbiter.cfg", tree / "Orbiter.cfg");
    // The tree becomes the current directory only after every copy has succeeded.
    fs::current_path(tree);
}

TemporaryTree::~TemporaryTree() {
    std::error_code ignored;
    // The directory is restored and any error is ignored.
    fs::current_path(previousDirectory_, ignored);
}

void TemporaryTree::Write(const fs::path& relative, std::string_view text) const {
    WriteFile(root() / relative, text);
}

std::string TemporaryTree::WriteClass(const std::string& folder, const std::string& name,
                                      const std::string& items) const {
    Write(fs::path("Config") / folder / (name + ".cfg"), items);
    // Writing class "Probe" in folder "Tests" gives "Tests\Probe".
    return folder + "\\" + name;
}

std::string ModuleItem(const std::string& module) {
    return "Module = " + module + "\n";
}

}  // namespace support
