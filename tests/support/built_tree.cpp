/*
 * Locates the build's runtime and source trees and reads and writes whole files. An environment
 * variable overrides each compiled-in path. Files are read and written in binary mode, so line
 * endings pass through unchanged.
 */
#include "support/built_tree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace support {

namespace {

// Any value of the variable that is set wins over the fallback, an empty one included.
fs::path FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : fallback;
}

}  // namespace

fs::path BuiltTree() {
    return FromEnvironment("ARVEX_TREE", ARVEX_BUILT_TREE);
}

fs::path SourceTree() {
    return FromEnvironment("ARVEX_SOURCE", ARVEX_SOURCE_TREE);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened throws, naming the path.
    if (!in) throw std::runtime_error(path.string() + ": cannot read");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    // A bare file name has no parent and is written in the current directory.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream state is checked after writing, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

}  // namespace support
