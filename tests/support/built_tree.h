// The build's runtime tree and the source tree, and whole files read and written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

// ARVEX_TREE when set (as the test runner sets it), else the runtime tree of this build.
std::filesystem::path BuiltTree();
// ARVEX_SOURCE when set, else the source tree of this build.
std::filesystem::path SourceTree();

std::string ReadFile(const std::filesystem::path& path);  // throws when it cannot be read
// Replaces the file, making its folder where missing.
void WriteFile(const std::filesystem::path& path, std::string_view text);

}  // namespace support
